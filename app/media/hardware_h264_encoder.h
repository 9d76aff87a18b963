#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/jobs/cancel_token.h"

namespace vorela {

class VideoEditorFfmpegService;

// A hardware H.264 encoder that FFmpeg may offer, and how a command uses it.
struct HardwareH264Encoder {
    QString encoder;             // "h264_nvenc"...
    QString label;               // for the log: "NVENC"
    QStringList deviceOptions;   // before the inputs (the device to open)
    QString upload;              // appended to the picture's last filter (frames sent to the device)
    QStringList qualityOptions;  // in place of libx264's "-preset fast -crf N"; "%1" is the crf value

    bool operator==(const HardwareH264Encoder&) const = default;
};

// NVENC, Quick Sync, AMF and VA-API, in the order they are tried.
QList<HardwareH264Encoder> hardwareH264Encoders();

// The first candidate that encodes one second of picture on this machine
// (FFmpeg built with it, the device present and willing); none when no
// candidate does. Each trial is one short FFmpeg run.
QCoro::Task<std::optional<HardwareH264Encoder>> findWorkingHardwareH264Encoder(const VideoEditorFfmpegService& ffmpeg,
                                                                              QList<HardwareH264Encoder> candidates,
                                                                              CancelToken cancel = {});

// The trial, decided once: the editor keeps one and every export asks it.
class HardwareEncoderChoice {
public:
    explicit HardwareEncoderChoice(QList<HardwareH264Encoder> candidates = hardwareH264Encoders())
        : candidates_(std::move(candidates)) {}
    // Runs the trials on the first call (a cancelled one decides nothing);
    // later calls answer at once.
    QCoro::Task<std::optional<HardwareH264Encoder>> choose(const VideoEditorFfmpegService& ffmpeg, CancelToken cancel = {});
    // The chosen encoder failed on a real export: it is not offered again.
    void refuse() { decided_ = std::optional<HardwareH264Encoder>(); }

private:
    QList<HardwareH264Encoder> candidates_;
    std::optional<std::optional<HardwareH264Encoder>> decided_;
};

}  // namespace vorela
