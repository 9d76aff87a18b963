#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/jobs/cancel_token.h"
#include "media/media_probe.h"

namespace vorela {

class VideoEditorFfmpegService;

// What FFmpeg told about files, kept while each file stays as it was: an
// entry answers only while the file has the size and modification time it
// had when it was probed. Owned by whoever exports (the editor), so a second
// export of the same media probes nothing.
class MediaProbeCache {
public:
    std::optional<ProbedExportInput> find(const QString& path) const;
    void store(const QString& path, const ProbedExportInput& probed);
    // The distinct local media files among paths that it does not know as
    // they are now: what a probe would still have to read.
    QStringList unknownFiles(const QStringList& paths) const;
    qsizetype size() const { return entries_.size(); }

private:
    struct Entry {
        qint64 sizeBytes = -1;
        QDateTime modified;
        ProbedExportInput probed;
    };
    QHash<QString, Entry> entries_;
};

// The descriptions of a run's inputs in its log, by input number: the text
// from "Input #k," up to the next input or the outputs.
QHash<int, QString> ffmpegInputSections(const QString& logs);

// Whether a described input lists an audio stream FFmpeg knows.
bool ffmpegSectionListsAudio(const QString& section);

// probeExportInput for many files at once: each distinct file once, many
// files to one FFmpeg run (their first audio frames decoded together) and
// up to the machine's core count of runs side by side. A run that fails (a
// file that is not media, a sound that does not decode) is done again in
// halves down to single files, so every file gets exactly the answer
// probeExportInput gives. With a cache, files it knows are not probed and
// each run's answers are stored in it as soon as the run ends.
// Files that are not local regular files answer the default (no length, no
// sound) without FFmpeg. A cancelled probe answers what it had.
QCoro::Task<QHash<QString, ProbedExportInput>> probeExportInputs(const VideoEditorFfmpegService& ffmpeg,
                                                                 QStringList paths, CancelToken cancel = {},
                                                                 MediaProbeCache* cache = nullptr);

}  // namespace vorela
