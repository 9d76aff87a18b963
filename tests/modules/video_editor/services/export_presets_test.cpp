/*
 * Pins the export presets and the FFmpeg arguments built from them to literal values, so a change
 * to a quality, a limit or a label has to be made here too. The preset table is checked first,
 * then the lookup of unknown names, and last the argument lists for the final export and for the
 * compatible MP4.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/services/export_presets.h"

namespace vorela {
namespace {

TEST(ExportPresets, RowsInPickerOrder) {
    struct Row {
        const char* name;
        int height;
        const char* crf;
        const char* maxrate;
        const char* bufsize;
        const char* level;
        const char* audio;
    };
    // In each row bufsize is twice maxrate, for example 18M and 36M for 2K; keep that ratio in
    // mind when changing a limit.
    const Row rows[] = {{"HD", 720, "20", "5M", "10M", "4.1", "192k"},
                        {"FHD", 1080, "19", "10M", "20M", "4.2", "192k"},
                        {"2K", 1440, "19", "18M", "36M", "5.0", "256k"},
                        {"4K", 2160, "19", "32M", "64M", "5.1", "256k"}};
    // Fatal, because the loop indexes the table up to 3.
    ASSERT_EQ(exportPresets().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const ExportPreset& p = exportPresets()[i];
        EXPECT_EQ(p.name, QLatin1String(rows[i].name));
        EXPECT_EQ(p.targetHeight, rows[i].height);
        const ExportEncodingProfile e = exportEncodingProfile(QLatin1String(rows[i].name));
        EXPECT_EQ(e.crf, QLatin1String(rows[i].crf));
        EXPECT_EQ(e.maxrate, QLatin1String(rows[i].maxrate));
        EXPECT_EQ(e.bufsize, QLatin1String(rows[i].bufsize));
        EXPECT_EQ(e.level, QLatin1String(rows[i].level));
        EXPECT_EQ(e.audioBitrate, QLatin1String(rows[i].audio));
    }
    EXPECT_EQ(exportPresets()[1].description, QStringLiteral("1080p · 30 FPS, recomendado"));
    EXPECT_EQ(exportPresetPickerLine(QStringLiteral("2K")),
              QStringLiteral("1440p · 30 FPS, detalle superior · H.264 alta calidad · 18M"));
}

TEST(ExportPresets, UnknownNamesGiveTheHdRow) {
    // The lookup is case-sensitive: "fhd" is not FHD and falls back to HD, just as an empty or
    // unlisted name does.
    for (const QString& name : {QStringLiteral("fhd"), QString(), QStringLiteral("8K")}) {
        EXPECT_EQ(exportPreset(name).name, QStringLiteral("HD"));
        EXPECT_EQ(exportEncodingProfile(name).maxrate, QStringLiteral("5M"));
    }
}

TEST(ExportPresets, FinalExportArguments) {
    // Splitting at spaces works because no argument contains one. The literals are joined as they
    // stand, so each but the last must end in a space.
    const QStringList expected = QStringLiteral(
        "-c:v libx264 -preset fast -crf 19 -maxrate 32M -bufsize 64M -r 30 -fps_mode cfr -g 60 -keyint_min 30 -bf 2 "
        "-refs 3 -pix_fmt yuv420p -profile:v high -level:v 5.1 -tag:v avc1 -c:a aac -b:a 256k -ar 48000 -ac 2 "
        "-movflags +faststart").split(u' ');
    EXPECT_EQ(finalExportEncodingArgs(QStringLiteral("4K")), expected);
    // Every preset: twenty option-value pairs, one argument each, carrying
    // that preset's own values; an unknown name gets the HD arguments.
    for (const ExportPreset& preset : exportPresets()) {
        SCOPED_TRACE(preset.name.toStdString());
        const QStringList args = finalExportEncodingArgs(preset.name);
        ASSERT_EQ(args.size(), 40);
        for (int i = 0; i < args.size(); ++i) {
            // Options sit at even positions and begin with a dash, values at odd ones without it.
            // A lost or doubled argument shifts the rest and fails here.
            EXPECT_EQ(args[i].startsWith(u'-'), i % 2 == 0) << args[i].toStdString();
            EXPECT_FALSE(args[i].isEmpty() || args[i].contains(u' ')) << args[i].toStdString();
        }
        // An absent option gives index -1 and so reads argument 0, which is itself an option and
        // equals no preset value; the check still fails.
        const auto valueOf = [&](const char* option) { return args.value(args.indexOf(QLatin1String(option)) + 1); };
        EXPECT_EQ(valueOf("-crf"), preset.profile.crf);
        EXPECT_EQ(valueOf("-maxrate"), preset.profile.maxrate);
        EXPECT_EQ(valueOf("-bufsize"), preset.profile.bufsize);
        EXPECT_EQ(valueOf("-level:v"), preset.profile.level);
        EXPECT_EQ(valueOf("-b:a"), preset.profile.audioBitrate);
    }
    EXPECT_EQ(finalExportEncodingArgs(QStringLiteral("8K")), finalExportEncodingArgs(QStringLiteral("HD")));
}

TEST(ExportPresets, CompatibilityArguments) {
    // In the filter checked below, -2 picks an even width that keeps the proportions, and the
    // minimum only ever shrinks: a height of 1080 becomes 720, while 480 stays 480. The comma is
    // escaped because a bare one would end the scale filter.
    const QStringList all = mp4CompatVideoArgs();
    ASSERT_GE(all.size(), 2);
    EXPECT_EQ(all[0], QStringLiteral("-vf"));
    // One argument as FFmpeg reads it: no quotes around it (nothing splits it).
    EXPECT_EQ(all[1], QStringLiteral("scale=-2:min(720\\,ih),format=yuv420p"));
    EXPECT_TRUE(all.contains(QStringLiteral("-c:a")));
    const QStringList videoOnly = mp4CompatVideoOnlyArgs();
    EXPECT_FALSE(videoOnly.contains(QStringLiteral("-c:a")));
    EXPECT_FALSE(videoOnly.contains(QStringLiteral("44100")));
    // Eight arguments fewer is four option-value pairs, and the check after it makes sure that the
    // -movflags pair still closes the list.
    EXPECT_EQ(videoOnly.size(), all.size() - 8);
    EXPECT_EQ(videoOnly.mid(videoOnly.size() - 2), (QStringList{QStringLiteral("-movflags"), QStringLiteral("+faststart")}));
}

}  // namespace
}  // namespace vorela
