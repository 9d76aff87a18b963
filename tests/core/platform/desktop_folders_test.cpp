#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/platform/impl/desktop_folders.h"

namespace vorela {
namespace {

TEST(DesktopFolders, VideosAndPicturesLiveInTheProfileAndSupportIsNamedAfterTheApp) {
    DesktopFolders folders;
    const QString profile = folders.userProfileDir();
    EXPECT_TRUE(QFileInfo(profile).isAbsolute());
    EXPECT_EQ(folders.videosDir(), QDir(profile).filePath("Videos"));
    EXPECT_EQ(folders.picturesDir(), QDir(profile).filePath("Pictures"));
    EXPECT_EQ(QFileInfo(folders.applicationSupportDir()).fileName(), "VORELA");
    EXPECT_TRUE(QFileInfo(folders.temporaryDir()).isDir());
    EXPECT_TRUE(QFileInfo(folders.documentsDir()).isAbsolute());
}

// Windows may not report the profile (a blank USERPROFILE): then there is
// no Videos or Pictures folder, so saving reports its failure instead of
// writing next to the program.
TEST(DesktopFolders, AnUnknownProfileHasNoVideosOrPicturesFolder) {
    class NoProfile : public DesktopFolders {
    public:
        QString userProfileDir() override { return {}; }
    } folders;
    EXPECT_EQ(folders.videosDir(), QString());
    EXPECT_EQ(folders.picturesDir(), QString());
}

}  // namespace
}  // namespace vorela
