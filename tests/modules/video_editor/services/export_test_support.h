/*
 * Gives the export tests short ways to build a clip and to look into a rendered file: its streams
 * and length through ffprobe, a single frame as an image, and the distance between two colours.
 * The functions are inline so that several test files can include them.
 */
#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/media_fixtures.h"

namespace vorela::test {

// Start and duration are timeline seconds, source is the whole file's length and trimStart the
// offset into it. The clip comes back normalized, so its values may differ from those passed.
inline TimelineClip mediaClip(const QString& id, TimelineClipType type, const QString& file, double start,
                              double duration, double source, double trimStart = 0) {
    return TimelineClip({.id = id,
                         .type = type,
                         .name = clipNameForFile(file),
                         .sourceFile = file,
                         .startSeconds = start,
                         .durationSeconds = duration,
                         .sourceDurationSeconds = source,
                         .trimStartSeconds = trimStart})
        .normalized();
}

// ffprobe's view of a file: the video and audio streams and the length.
struct ProbedExport {
    QJsonObject video;
    QJsonObject audio;
    double durationSeconds = 0;
};

inline ProbedExport ffprobe(const QString& file) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=codec_type,codec_name,profile,pix_fmt,r_frame_rate,width,height,sample_rate,"
                            "channels:format=duration"),
             QStringLiteral("-of"), QStringLiteral("json"), file});
    p.waitForFinished(60000);
    // If ffprobe fails, the parsed object is empty, which leaves both streams empty and the length
    // 0.
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    ProbedExport probed;
    for (const QJsonValue& s : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject stream = s.toObject();
        // With several streams of one type, the last one is kept.
        if (stream.value(QStringLiteral("codec_type")).toString() == QLatin1String("video")) probed.video = stream;
        if (stream.value(QStringLiteral("codec_type")).toString() == QLatin1String("audio")) probed.audio = stream;
    }
    probed.durationSeconds =
        root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    return probed;
}

// The frame shown at t seconds.
inline QImage frameAt(const QString& file, double t, const QString& pngPath) {
    // With -ss after the input, FFmpeg decodes from the start and discards up to t: slower than
    // seeking, but exact.
    if (!runFfmpegDirectly({QStringLiteral("-i"), file, QStringLiteral("-ss"), QString::number(t, 'f', 3),
                            QStringLiteral("-frames:v"), QStringLiteral("1"), pngPath}))
        return {};
    return QImage(pngPath).convertToFormat(QImage::Format_RGB32);
}

// Sums the three channel differences and ignores alpha: 0 for equal colours, 765 for black against
// white.
inline int colorDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace vorela::test
