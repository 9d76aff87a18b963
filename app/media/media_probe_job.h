#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {

// Length and picture of a media file (probeVideo) read as a light job of
// owner on the application's job runner, shown as title: it reports what it
// reads, and destroying the owner or cancelling the job kills the FFmpeg
// run. Empty when the file cannot be read or the job was cancelled.
QCoro::Task<ProbedVideo> probeMediaAsJob(QObject* owner, VideoEditorFfmpegService ffmpeg, QString title,
                                         QString file);

}  // namespace vorela
