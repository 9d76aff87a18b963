/*
 * Keeps the table of export qualities and turns its rows into FFmpeg argument lists. A preset name
 * is looked up in the table, and the row's values are set into the final encoding list. Two lists
 * are made by editing another: the hardware list from the final one, and the video-only list from
 * the compatible MP4 one. Those edits find an option by name and then remove a fixed number of
 * strings, so the order and grouping of options in the base lists matter.
 */
#include "modules/video_editor/services/export_presets.h"

#include "media/ffmpeg_command.h"

namespace vorela {

const QList<ExportPreset>& exportPresets() {
    // The profile values are positional, in field order: audio bitrate, bufsize, crf, level,
    // maxrate. In each row bufsize is twice maxrate. The list is built once and lives until the
    // program ends, so references to its rows stay valid.
    static const QList<ExportPreset> presets = {
        {QStringLiteral("HD"), 720,
         {QStringLiteral("192k"), QStringLiteral("10M"), QStringLiteral("20"), QStringLiteral("4.1"), QStringLiteral("5M")},
         QStringLiteral("720p · 30 FPS, rápido y liviano")},
        {QStringLiteral("FHD"), 1080,
         {QStringLiteral("192k"), QStringLiteral("20M"), QStringLiteral("19"), QStringLiteral("4.2"), QStringLiteral("10M")},
         QStringLiteral("1080p · 30 FPS, recomendado")},
        {QStringLiteral("2K"), 1440,
         {QStringLiteral("256k"), QStringLiteral("36M"), QStringLiteral("19"), QStringLiteral("5.0"), QStringLiteral("18M")},
         QStringLiteral("1440p · 30 FPS, detalle superior")},
        {QStringLiteral("4K"), 2160,
         {QStringLiteral("256k"), QStringLiteral("64M"), QStringLiteral("19"), QStringLiteral("5.1"), QStringLiteral("32M")},
         QStringLiteral("2160p · 30 FPS, alta calidad")},
    };
    return presets;
}

const ExportPreset& exportPreset(const QString& preset) {
    for (const ExportPreset& row : exportPresets())
        if (row.name == preset) return row;
    // The fallback is whichever row stands first, so putting another row before "HD" would change
    // what unknown names give.
    return exportPresets().first();
}

QString exportPresetPickerLine(const QString& preset) {
    const ExportPreset& row = exportPreset(preset);
    return row.description + QStringLiteral(" · H.264 alta calidad · ") + row.profile.maxrate;
}

ExportEncodingProfile exportEncodingProfile(const QString& preset) { return exportPreset(preset).profile; }

QStringList finalExportEncodingArgs(const QString& preset) {
    const ExportEncodingProfile p = exportEncodingProfile(preset);
    // The crf sets the quality while maxrate and bufsize cap the bitrate. At 30 frames per second,
    // -g 60 puts keyframes at most 2 seconds apart. The preset and crf pairs must come straight
    // after the codec, because hardwareExportEncodingArgs removes them by position. +faststart
    // moves the index to the front of the file, so playback can begin before all of it is read.
    return {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("fast"),
            QStringLiteral("-crf"), p.crf, QStringLiteral("-maxrate"), p.maxrate, QStringLiteral("-bufsize"), p.bufsize,
            QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-fps_mode"), QStringLiteral("cfr"),
            QStringLiteral("-g"), QStringLiteral("60"), QStringLiteral("-keyint_min"), QStringLiteral("30"),
            QStringLiteral("-bf"), QStringLiteral("2"), QStringLiteral("-refs"), QStringLiteral("3"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-profile:v"), QStringLiteral("high"),
            QStringLiteral("-level:v"), p.level, QStringLiteral("-tag:v"), QStringLiteral("avc1"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), p.audioBitrate,
            QStringLiteral("-ar"), QStringLiteral("48000"), QStringLiteral("-ac"), QStringLiteral("2"),
            QStringLiteral("-movflags"), QStringLiteral("+faststart")};
}

QStringList hardwareExportEncodingArgs(const QString& preset, const HardwareH264Encoder& encoder) {
    QStringList args = finalExportEncodingArgs(preset);
    const QString crf = exportEncodingProfile(preset).crf;
    QStringList quality;
    // replace() edits in place, so it works on a copy of the option. An option "%1" becomes "20"
    // for HD; one without the marker passes unchanged.
    for (const QString& option : encoder.qualityOptions) quality << QString(option).replace(QLatin1String("%1"), crf);
    const qsizetype codec = args.indexOf(QStringLiteral("-c:v"));
    args[codec + 1] = encoder.encoder;
    args.remove(codec + 2, 4);  // "-preset" "fast" "-crf" N
    // The options go in one after another where the removed ones stood, which keeps each name in
    // front of its value.
    for (qsizetype i = 0; i < quality.size(); ++i) args.insert(codec + 2 + i, quality[i]);
    // Looked up only now, since the removal and the inserts above may have shifted its position.
    // Two strings go: the option and its value.
    if (!encoder.upload.isEmpty()) args.remove(args.indexOf(QStringLiteral("-pix_fmt")), 2);
    return args;
}

QStringList compositionEncodingArgs() {
    // Frame rate, pixel format, sample rate and channel count are those of
    // finalExportEncodingArgs. The ultrafast preset with crf 6 accepts a large file in return for
    // speed and quality.
    return {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
            QStringLiteral("-crf"), QStringLiteral("6"), QStringLiteral("-r"), QStringLiteral("30"),
            QStringLiteral("-fps_mode"), QStringLiteral("cfr"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-c:a"), QStringLiteral("alac"), QStringLiteral("-ar"), QStringLiteral("48000"),
            QStringLiteral("-ac"), QStringLiteral("2")};
}

QStringList mp4CompatVideoArgs() {
    // Pictures higher than 720 are scaled down and smaller ones keep their height: 1920x1080
    // becomes 1280x720. The -2 derives the width from the aspect and makes it even, as yuv420p
    // needs. The comma inside min() is escaped because a bare one would end the filter.
    return {QStringLiteral("-vf"), QStringLiteral("scale=-2:min(720\\,ih),format=yuv420p"),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
            QStringLiteral("-crf"), QStringLiteral("22"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-profile:v"), QStringLiteral("baseline"), QStringLiteral("-level"), QStringLiteral("4.1"),
            QStringLiteral("-tag:v"), QStringLiteral("avc1"), QStringLiteral("-c:a"), QStringLiteral("aac"),
            QStringLiteral("-b:a"), QStringLiteral("160k"), QStringLiteral("-ar"), QStringLiteral("44100"),
            QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-movflags"), QStringLiteral("+faststart")};
}

QStringList mp4CompatVideoOnlyArgs() {
    QStringList args = mp4CompatVideoArgs();
    const qsizetype audio = args.indexOf(QStringLiteral("-c:a"));
    // Eight strings are the four audio pairs -c:a, -b:a, -ar and -ac. They must stay together in
    // that list, or this would cut into other options; -movflags follows them and is kept.
    args.remove(audio, 8);
    return args;
}

}  // namespace vorela
