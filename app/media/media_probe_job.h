#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include <qcoro/qcorotask.h>

#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {

class Job;
class MediaProbeCache;

// Length and picture of a media file (probeVideo) read as a light job of
// owner on the application's job runner, shown as title: it reports what it
// reads, and destroying the owner or cancelling the job kills the FFmpeg
// run. Empty when the file cannot be read or the job was cancelled.
QCoro::Task<ProbedVideo> probeMediaAsJob(QObject* owner, VideoEditorFfmpegService ffmpeg, QString title,
                                         QString file);

// Reads what an export needs of the files (probeExportInputs) into the
// cache ahead of any export, as a light job of owner ("Leyendo medios") on
// the application's job runner: files enter the cache as each FFmpeg run
// ends, so an export that starts meanwhile (after waiting for the job or
// cancelling it) finds them known. Files the cache already knows are not
// read. None when there is nothing to read.
std::shared_ptr<Job> probeIntoCacheAsJob(QObject* owner, VideoEditorFfmpegService ffmpeg,
                                         std::shared_ptr<MediaProbeCache> cache, QStringList files);

}  // namespace vorela
