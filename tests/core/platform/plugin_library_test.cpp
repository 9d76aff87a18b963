/*
 * Looks up named functions in the program's plug-ins and checks that a failed lookup answers null
 * with a reason. The successful cases need the built plug-ins to be present in the plug-in folder.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/platform/plugin_library.h"

namespace vorela {
namespace {

TEST(PluginLibrary, OpensThePluginsBesideTheApplicationLibrary) {
    EXPECT_TRUE(QFileInfo(pluginFolder()).isDir());
    for (const auto& [plugin, entry] : {std::pair{"vorela_mpv", "vorela_make_mpv_audio_player"},
                                        std::pair{"vorela_mpv", "vorela_make_mpv_video_player"},
                                        std::pair{"vorela_imgcodecs", "vorela_image_decode"},
                                        std::pair{"vorela_imgcodecs", "vorela_image_encode"}}) {
        SCOPED_TRACE(entry);
        // Fresh for each pass, so a text left by one lookup cannot pass for the next one's.
        QString error;
        EXPECT_NE(pluginEntry(plugin, entry, &error), nullptr) << error.toStdString();
    }
}

TEST(PluginLibrary, AMissingPluginOrEntryAnswersNullWithTheReason) {
    // The first pair fails on the library itself, the second on a function missing from a library
    // that does load.
    for (const auto& [plugin, entry] : {std::pair{"vorela_missing", "vorela_make_mpv_audio_player"},
                                        std::pair{"vorela_mpv", "vorela_missing_entry"}}) {
        SCOPED_TRACE(plugin);
        QString error;
        EXPECT_EQ(pluginEntry(plugin, entry, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
}  // namespace vorela
