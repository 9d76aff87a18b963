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

}  // namespace
}  // namespace vorela
