#include "media/media_probe_batch.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "media/ffmpeg_input.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {
namespace {

// A run opens at most this many files, and its command line stays well
// under what Windows takes (32,767 characters). Starting FFmpeg costs about
// as much as reading a dozen files in it: few large runs beat many small
// ones.
constexpr qsizetype kFilesPerRun = 96;
constexpr qsizetype kCharactersPerRun = 20000;

using Answers = QHash<QString, ProbedExportInput>;

// The files split into runs: about as many runs as there are cores, none
// larger than a run may be.
QList<QStringList> runsFor(const QStringList& files, int cores) {
    const qsizetype perRun =
        std::clamp<qsizetype>((files.size() + cores - 1) / std::max(1, cores), 1, kFilesPerRun);
    QList<QStringList> runs;
    qsizetype characters = 0;
    for (const QString& file : files) {
        if (runs.isEmpty() || runs.last().size() >= perRun || characters + file.size() > kCharactersPerRun) {
            runs.append(QStringList());
            characters = 0;
        }
        runs.last() << file;
        characters += file.size() + 64;
    }
    return runs;
}

// One FFmpeg run describing every file and decoding the first frame of
// each one's first audio stream (where it has one) into nothing. When it
// fails, only the files it showed to have no sound are answered by it; the
// others are probed again in two halves, so one bad file costs a few runs
// rather than one run for every file beside it.
QCoro::Task<Answers> probeRun(const VideoEditorFfmpegService& ffmpeg, QStringList files, CancelToken cancel) {
    Answers answers;
    if (files.size() == 1) {
        auto probing = probeExportInput(ffmpeg, files.first(), cancel);
        answers.insert(files.first(), co_await probing);
        co_return answers;
    }
    QStringList arguments = {QStringLiteral("-hide_banner"), QStringLiteral("-xerror")};
    for (const QString& file : files) arguments << ffmpegFileInput(file);
    for (qsizetype k = 0; k < files.size(); ++k) arguments << QStringLiteral("-map") << QStringLiteral("%1:a:0?").arg(k);
    arguments << QStringLiteral("-frames:a") << QStringLiteral("1") << QStringLiteral("-f") << QStringLiteral("null")
              << QStringLiteral("-");
    auto run = ffmpeg.execute(arguments, std::nullopt, {}, cancel);
    const VideoEditorFfmpegResult result = co_await run;
    if (result.cancelled) co_return answers;
    const QHash<int, QString> sections = ffmpegInputSections(result.logs);
    QStringList again;
    for (qsizetype k = 0; k < files.size(); ++k) {
        const auto section = sections.constFind(int(k));
        const bool listsAudio = section != sections.cend() && ffmpegSectionListsAudio(*section);
        if (section == sections.cend() || (listsAudio && !result.success)) {
            again << files[k];
            continue;
        }
        answers.insert(files[k], ProbedExportInput{parseFfmpegDurationSeconds(*section), listsAudio,
                                                   parseFfmpegVideoPicture(*section)});
    }
    if (again.isEmpty()) co_return answers;
    // The run failed for a file in it: a run of every file again would fail
    // the same way.
    const qsizetype half = again.size() == files.size() ? (again.size() + 1) / 2 : again.size();
    for (const QStringList& part : {again.mid(0, half), again.mid(half)}) {
        if (part.isEmpty() || cancel.isCancelled()) continue;
        auto probing = probeRun(ffmpeg, part, cancel);
        answers.insert(co_await probing);
    }
    co_return answers;
}

// Runs waiting to go, shared by the workers that take them one by one.
struct RunQueue {
    QList<QStringList> waiting;
    Answers answers;
    std::exception_ptr error;
    MediaProbeCache* cache = nullptr;  // told each run's answers as they come
};

QCoro::Task<void> probeWorker(const VideoEditorFfmpegService& ffmpeg, std::shared_ptr<RunQueue> queue,
                              CancelToken cancel) {
    while (!queue->waiting.isEmpty() && !queue->error && !cancel.isCancelled()) {
        const QStringList files = queue->waiting.takeFirst();
        try {
            auto probing = probeRun(ffmpeg, files, cancel);
            const Answers answers = co_await probing;
            if (queue->cache && !cancel.isCancelled())
                for (auto it = answers.cbegin(); it != answers.cend(); ++it) queue->cache->store(it.key(), it.value());
            queue->answers.insert(answers);
        } catch (...) {
            queue->error = std::current_exception();
        }
    }
}

}  // namespace

std::optional<ProbedExportInput> MediaProbeCache::find(const QString& path) const {
    const auto entry = entries_.constFind(path);
    if (entry == entries_.cend()) return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != entry->sizeBytes || info.lastModified() != entry->modified) return std::nullopt;
    return entry->probed;
}

void MediaProbeCache::store(const QString& path, const ProbedExportInput& probed) {
    const QFileInfo info(path);
    if (!info.isFile()) return;
    entries_.insert(path, Entry{info.size(), info.lastModified(), probed});
}

QStringList MediaProbeCache::unknownFiles(const QStringList& paths) const {
    QStringList unknown;
    QSet<QString> seen;
    for (const QString& path : paths) {
        if (seen.contains(path)) continue;
        seen.insert(path);
        if (isLocalMediaFile(path) && !find(path)) unknown << path;
    }
    return unknown;
}

QHash<int, QString> ffmpegInputSections(const QString& logs) {
    static const QRegularExpression header(QStringLiteral(R"(^Input #(\d+), )"), QRegularExpression::MultilineOption);
    static const QRegularExpression outputs(QStringLiteral(R"(^(Output #\d+|Stream mapping:))"),
                                            QRegularExpression::MultilineOption);
    QHash<int, QString> sections;
    QList<std::pair<int, qsizetype>> starts;
    for (auto it = header.globalMatch(logs); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        starts.append({match.captured(1).toInt(), match.capturedStart()});
    }
    for (qsizetype i = 0; i < starts.size(); ++i) {
        qsizetype end = i + 1 < starts.size() ? starts[i + 1].second : logs.size();
        const QRegularExpressionMatch out = outputs.match(logs, starts[i].second);
        if (out.hasMatch() && out.capturedStart() < end) end = out.capturedStart();
        if (!sections.contains(starts[i].first))
            sections.insert(starts[i].first, logs.mid(starts[i].second, end - starts[i].second));
    }
    return sections;
}

bool ffmpegSectionListsAudio(const QString& section) {
    static const QRegularExpression audio(QStringLiteral(R"(Stream #\d+:\d+[^\n]*?: Audio: (?!none\b))"));
    return audio.match(section).hasMatch();
}

QCoro::Task<QHash<QString, ProbedExportInput>> probeExportInputs(const VideoEditorFfmpegService& ffmpeg,
                                                                 QStringList paths, CancelToken cancel,
                                                                 MediaProbeCache* cache) {
    Answers answers;
    QStringList unknown;
    QSet<QString> seen;
    for (const QString& path : paths) {
        if (seen.contains(path)) continue;
        seen.insert(path);
        if (!isLocalMediaFile(path)) {
            answers.insert(path, ProbedExportInput{});
        } else if (const auto known = cache ? cache->find(path) : std::nullopt) {
            answers.insert(path, *known);
        } else {
            unknown << path;
        }
    }
    if (unknown.isEmpty()) co_return answers;

    auto queue = std::make_shared<RunQueue>();
    queue->cache = cache;
    queue->waiting = runsFor(unknown, std::max(1, QThread::idealThreadCount()));
    std::vector<QCoro::Task<void>> workers;
    const qsizetype count = std::min<qsizetype>(queue->waiting.size(), std::max(1, QThread::idealThreadCount()));
    for (qsizetype w = 0; w < count; ++w) workers.push_back(probeWorker(ffmpeg, queue, cancel));
    for (QCoro::Task<void>& worker : workers) co_await worker;
    if (queue->error) std::rethrow_exception(queue->error);
    answers.insert(queue->answers);
    co_return answers;
}

}  // namespace vorela
