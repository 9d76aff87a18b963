#pragma once

#include <QString>
#include <QStringList>

#include "media/hardware_h264_encoder.h"

namespace vorela {

// The encoder values of one export quality preset.
struct ExportEncodingProfile {
    QString audioBitrate;
    QString bufsize;
    QString crf;
    QString level;
    QString maxrate;
};

// One row of the quality presets, in the order the export picker offers them.
struct ExportPreset {
    QString name;         // "HD", "FHD", "2K", "4K"
    int targetHeight = 0;  // feeds exportCanvasSize
    ExportEncodingProfile profile;
    QString description;  // shown in the picker
};

// "HD", "FHD", "2K", "4K".
const QList<ExportPreset>& exportPresets();

// The picker's line under a preset, e.g.
// "720p · 30 FPS, rápido y liviano · H.264 alta calidad · 5M".
QString exportPresetPickerLine(const QString& preset);

// The row of preset, compared exactly; any other name (also "" or "fhd")
// gives the "HD" row.
const ExportPreset& exportPreset(const QString& preset);
ExportEncodingProfile exportEncodingProfile(const QString& preset);

// Encoder arguments of the final export (20 option-value pairs).
QStringList finalExportEncodingArgs(const QString& preset);
// The same with a hardware encoder in place of libx264: its quality options
// (at the preset's crf) instead of "-preset fast -crf N"; encoders that
// take frames on their device get them in its format (no "-pix_fmt").
QStringList hardwareExportEncodingArgs(const QString& preset, const HardwareH264Encoder& encoder);
// The composition that a censor pass reads and encodes again: quick to
// write, close to lossless (the picture) and lossless (the sound), so the
// second encode is the only one that costs time or quality.
QStringList compositionEncodingArgs();

// The quick, play-anywhere MP4 of trims, censor renders and previews.
QStringList mp4CompatVideoArgs();
// The same without the audio arguments.
QStringList mp4CompatVideoOnlyArgs();

}  // namespace vorela
