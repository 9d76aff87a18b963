/*
 * Builds the desktop service set once, checks that the listed services and factories are present,
 * then calls two of the factories.
 */
#include <gtest/gtest.h>

#include "ui/platform/desktop_services.h"

namespace vorela {
namespace {

TEST(DesktopServices, BuildsEveryService) {
    const Services s = makeDesktopServices();
    EXPECT_TRUE(s.preferences && s.folders && s.filePicker && s.urlOpener && s.clipboard &&
                s.shareSheet && s.http && s.gallery);
    // Stops the test here if a factory is missing, since the next lines call two of them.
    ASSERT_TRUE(s.makeAudioPlayer && s.makeVideoPlayer && s.makeAccelerometer);
    EXPECT_TRUE(s.makeVideoPlayer());
    EXPECT_TRUE(s.makeAccelerometer());
}

}  // namespace
}  // namespace vorela
