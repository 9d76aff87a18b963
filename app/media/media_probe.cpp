/*
 * Learns a media file's length, picture shape and audio presence by running FFmpeg on it and
 * reading the log or the run's success. Each probe first turns away paths that are not local media
 * files, with an empty or false answer. The two parse functions work on log text alone and are
 * shared by the probes. Probes that need the log pass only -hide_banner, since a lower log level
 * would drop the description they read.
 */
#include "media/media_probe.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <exception>

#include "core/platform/services.h"
#include "media/ffmpeg_input.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {
namespace {

// Decodes one audio frame of the first audio stream into nothing.
const QStringList kFirstAudioFrame = {QStringLiteral("-map"),      QStringLiteral("0:a:0"), QStringLiteral("-frames:a"),
                                      QStringLiteral("1"),         QStringLiteral("-f"),    QStringLiteral("null"),
                                      QStringLiteral("-")};

}  // namespace

std::optional<double> parseFfmpegDurationSeconds(const QString& logs) {
    static const QRegularExpression pattern(QStringLiteral(R"(Duration:\s*(\d{2}):(\d{2}):(\d{2}(?:\.\d+)?))"));
    const QRegularExpressionMatch match = pattern.match(logs);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 + match.captured(3).toDouble();
}

// Reads the first video stream line that carries a size. The aspect is the one seen on screen,
// with pixel shape and rotation applied, while codedSize stays as stored.
std::optional<ProbedVideoPicture> parseFfmpegVideoPicture(const QString& logs) {
    // "Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 1280x720 [SAR 1:1 DAR 16:9], ..."
    static const QRegularExpression stream(
        QStringLiteral(R"(Stream #\d+:\d+[^\n]*?: Video: (\w*)[^\n]*?, (\d{2,5})x(\d{2,5})(?: \[SAR (\d+):(\d+) DAR \d+:\d+\])?)"));
    const QRegularExpressionMatch match = stream.match(logs);
    if (!match.hasMatch()) return std::nullopt;
    ProbedVideoPicture picture;
    picture.codec = match.captured(1);
    picture.codedSize = QSize(match.captured(2).toInt(), match.captured(3).toInt());
    // Rejects a zero width or height, which would otherwise end up in the divisions below.
    if (picture.codedSize.isEmpty()) return std::nullopt;
    double sar = 1.0;
    if (!match.captured(4).isEmpty()) {
        const double num = match.captured(4).toDouble();
        const double den = match.captured(5).toDouble();
        // A ratio with a zero in it, such as 0:1, is ignored and the pixels count as square.
        if (num > 0 && den > 0) sar = num / den;
    }
    // For 1440x1080 with SAR 4:3 this is 1440 × 1.333 / 1080 = 1.778, the same shape as 1920x1080
    // with square pixels.
    double aspect = picture.codedSize.width() * sar / picture.codedSize.height();
    // Players show a picture turned by a quarter as it is meant to be seen.
    static const QRegularExpression rotation(QStringLiteral(R"(rotation of (-?\d+(?:\.\d+)?) degrees)"));
    // The search starts after the matched stream line, so a rotation logged before it is not taken
    // for this picture's.
    const QRegularExpressionMatch turned = rotation.match(logs, match.capturedEnd());
    if (turned.hasMatch()) {
        // Counts quarter turns without their sign: -90 gives 1 and 270 gives 3, both odd, so 1.778
        // becomes 0.5625. 180 gives 2 and leaves the aspect alone.
        const long quarter = std::lround(std::abs(turned.captured(1).toDouble()) / 90.0);
        if (quarter % 2 == 1) aspect = 1.0 / aspect;
    }
    picture.displayAspect = aspect;
    return picture;
}

QCoro::Task<std::optional<double>> probeMediaDurationSeconds(const VideoEditorFfmpegService& ffmpeg, QString path,
                                                             CancelToken cancel) {
    if (!isLocalMediaFile(path)) co_return std::nullopt;
    try {
        // The command names no output, which FFmpeg reports as an error after describing the
        // input. That is why the run's success is not looked at, only its log.
        auto run = ffmpeg.execute(QStringList{QStringLiteral("-hide_banner")} + ffmpegFileInput(path), std::nullopt, {},
                                  cancel);
        const VideoEditorFfmpegResult result = co_await run;
        co_return parseFfmpegDurationSeconds(result.logs);
    } catch (const std::exception& error) {
        debugLog(QStringLiteral("No pude leer duración del audio: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> fileHasAudioStream(const VideoEditorFfmpegService& ffmpeg, QString path, CancelToken cancel) {
    if (!isLocalMediaFile(path)) co_return false;
    // Errors alone are logged, as the answer comes from the run's success. Without an audio stream
    // "-map 0:a:0" matches nothing and FFmpeg fails; a file it cannot open gives false as well.
    const QStringList arguments = QStringList{QStringLiteral("-v"), QStringLiteral("error")} + ffmpegFileInput(path) +
                                  kFirstAudioFrame;
    auto run = ffmpeg.execute(arguments, std::nullopt, {}, cancel);
    const VideoEditorFfmpegResult result = co_await run;
    co_return result.success;
}

QCoro::Task<ProbedExportInput> probeExportInput(const VideoEditorFfmpegService& ffmpeg, QString path,
                                                CancelToken cancel) {
    if (!isLocalMediaFile(path)) co_return ProbedExportInput{};
    // The input's description (with its length) is logged before the first
    // audio frame is decoded: one run answers both.
    const QStringList arguments = QStringList{QStringLiteral("-hide_banner")} + ffmpegFileInput(path) + kFirstAudioFrame;
    auto run = ffmpeg.execute(arguments, std::nullopt, {}, cancel);
    const VideoEditorFfmpegResult result = co_await run;
    // The success stands only for the audio. A video without sound fails the run, yet its length
    // and picture are still read from the log.
    co_return ProbedExportInput{parseFfmpegDurationSeconds(result.logs), result.success,
                                parseFfmpegVideoPicture(result.logs)};
}

QCoro::Task<ProbedVideo> probeVideo(const VideoEditorFfmpegService& ffmpeg, QString path, CancelToken cancel) {
    if (!isLocalMediaFile(path)) co_return ProbedVideo{};
    auto run = ffmpeg.execute(QStringList{QStringLiteral("-hide_banner")} + ffmpegFileInput(path), std::nullopt, {},
                              cancel);
    const VideoEditorFfmpegResult result = co_await run;
    // Length and picture are parsed separately, so one can be missing while the other is filled
    // in.
    co_return ProbedVideo{parseFfmpegDurationSeconds(result.logs), parseFfmpegVideoPicture(result.logs)};
}

}  // namespace vorela
