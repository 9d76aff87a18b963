/*
 * Lists the hardware H.264 encoders with their FFmpeg options and finds one that works by encoding
 * a generated test picture with each in turn. The trial command is put together from an entry's
 * device, upload and quality options. The first success ends the search and a failure is logged
 * before the next entry is tried. HardwareEncoderChoice keeps the outcome, a plain "none"
 * included, so later calls run no FFmpeg.
 */
#include "media/hardware_h264_encoder.h"

#include "core/platform/services.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {

// The order matters, as the search stops at the first entry that works. An upload text starts with
// a comma because it is glued to the end of a filter: "format=yuv420p" becomes
// "format=yuv420p,format=nv12,hwupload" for VA-API.
QList<HardwareH264Encoder> hardwareH264Encoders() {
    return {
        {QStringLiteral("h264_nvenc"), QStringLiteral("NVENC"), {}, {},
         {QStringLiteral("-preset"), QStringLiteral("p5"), QStringLiteral("-rc"), QStringLiteral("vbr"),
          QStringLiteral("-cq"), QStringLiteral("%1"), QStringLiteral("-b:v"), QStringLiteral("0")}},
        {QStringLiteral("h264_qsv"), QStringLiteral("Quick Sync"), {}, {},
         {QStringLiteral("-preset"), QStringLiteral("medium"), QStringLiteral("-global_quality"), QStringLiteral("%1")}},
        {QStringLiteral("h264_amf"), QStringLiteral("AMF"), {}, {},
         {QStringLiteral("-quality"), QStringLiteral("balanced"), QStringLiteral("-rc"), QStringLiteral("cqp"),
          QStringLiteral("-qp_i"), QStringLiteral("%1"), QStringLiteral("-qp_p"), QStringLiteral("%1"),
          QStringLiteral("-qp_b"), QStringLiteral("%1")}},
        {QStringLiteral("h264_vaapi"), QStringLiteral("VA-API"),
         {QStringLiteral("-init_hw_device"), QStringLiteral("vaapi=va:/dev/dri/renderD128"),
          QStringLiteral("-filter_hw_device"), QStringLiteral("va")},
         QStringLiteral(",format=nv12,hwupload"),
         {QStringLiteral("-rc_mode"), QStringLiteral("CQP"), QStringLiteral("-qp"), QStringLiteral("%1")}},
    };
}

QCoro::Task<std::optional<HardwareH264Encoder>> findWorkingHardwareH264Encoder(const VideoEditorFfmpegService& ffmpeg,
                                                                              QList<HardwareH264Encoder> candidates,
                                                                              CancelToken cancel) {
    for (const HardwareH264Encoder& candidate : candidates) {
        QStringList quality;
        // replace() changes the string in place, so it works on a copy and the candidate returned
        // later still has its "%1". Every option is gone through because the mark can occur
        // several times: AMF has it for -qp_i, -qp_p and -qp_b.
        for (const QString& option : candidate.qualityOptions) quality << QString(option).replace(QLatin1String("%1"), QLatin1String("20"));
        const QStringList arguments = QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-v"),
                                                  QStringLiteral("error")} +
                                      candidate.deviceOptions +
                                      QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                  QStringLiteral("testsrc2=s=640x360:r=30:d=1"), QStringLiteral("-vf"),
                                                  QStringLiteral("format=yuv420p") + candidate.upload,
                                                  QStringLiteral("-c:v"), candidate.encoder} +
                                      quality + QStringList{QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
        auto trial = ffmpeg.execute(arguments, std::nullopt, {}, cancel);
        const VideoEditorFfmpegResult result = co_await trial;
        // A cancelled run says nothing about the encoder, so the search stops instead of going on
        // to the next one. The caller gets the same "none" as when no candidate works and has to
        // look at the token to tell them apart.
        if (result.cancelled) co_return std::nullopt;
        if (result.success) co_return candidate;
        // Trimmed first, since a log ending in a line break would give an empty last line.
        debugLog(QStringLiteral("Hardware encoder %1 not usable: %2")
                     .arg(candidate.label, result.logs.trimmed().section(u'\n', -1)));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<HardwareH264Encoder>> HardwareEncoderChoice::choose(const VideoEditorFfmpegService& ffmpeg,
                                                                             CancelToken cancel) {
    // The outer optional says whether a decision exists, the inner one which encoder it is. After
    // refuse() the outer one is set and the inner one empty, so this answers "none" without a
    // trial.
    if (decided_) co_return *decided_;
    auto finding = findWorkingHardwareH264Encoder(ffmpeg, candidates_, cancel);
    const std::optional<HardwareH264Encoder> found = co_await finding;
    // Without this check, a cancelled export would store its "none" and rule out hardware encoding
    // for every later one.
    if (!cancel.isCancelled()) decided_ = found;
    co_return found;
}

}  // namespace vorela
