/*
 * Exercises saving a photo into the VORELA folder under Pictures, using fake folders and real
 * files. Each test starts with a small source file and calls saveImage, which answers the stored
 * path or throws GalleryPlatformError. The tests cover the copy itself, names already taken, names
 * that must be refused, and folders or sources that cannot be used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/platform/impl/folder_gallery_channel.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

class FolderGalleryChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        photo = QDir(folders->temporaryDir()).filePath("render.png");
        // The file is closed when it goes out of scope, so the bytes are on disk before a test
        // copies them.
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PNG bytes");
    }

    // Answers empty bytes when the file cannot be opened, so a comparison with the expected
    // content fails.
    QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Must stay declared before the gallery, whose initialiser uses it; members are initialised in
    // declaration order.
    std::shared_ptr<test::FakeFolders> folders = std::make_shared<test::FakeFolders>();
    FolderGalleryChannel gallery{folders};
    QString photo;
};

TEST_F(FolderGalleryChannelTest, CopiesIntoTheVorelaPicturesFolderUnderTheDisplayName) {
    const auto stored = gallery.saveImage(photo, "GL_1700000000000.png", "image/png");
    const QString expected = QDir(folders->picturesDir()).filePath("VORELA/GL_1700000000000.png");
    ASSERT_EQ(stored, expected);
    EXPECT_EQ(contentOf(expected), "PNG bytes");
    EXPECT_TRUE(QFile::exists(photo));  // copied, not moved
}

TEST_F(FolderGalleryChannelTest, ATakenNameGetsANumberAndNothingIsOverwritten) {
    const auto first = gallery.saveImage(photo, "GL_1.png", "image/png");
    // The source gets new content between saves, so the checks below can tell a kept first copy
    // from an overwritten one.
    QFile(photo).remove();
    QFile f(photo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("second");
    f.close();
    const auto second = gallery.saveImage(photo, "GL_1.png", "image/png");
    const auto third = gallery.saveImage(photo, "GL_1.png", "image/png");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(QFileInfo(*second).fileName(), "GL_1 (2).png");
    EXPECT_EQ(QFileInfo(*third).fileName(), "GL_1 (3).png");
    EXPECT_EQ(contentOf(*first), "PNG bytes");
    EXPECT_EQ(contentOf(*second), "second");
}

TEST_F(FolderGalleryChannelTest, RefusesNamesThatLeaveTheFolder) {
    // Covers both kinds of separator, the parent folder, a drive prefix, blank names and a
    // trailing dot.
    for (const char* name : {"../x.png", "..", "a/b.png", "..\\x.png", "C:x.png", "", "  ", "x.png."}) {
        SCOPED_TRACE(name);
        try {
            gallery.saveImage(photo, QString::fromUtf8(name), "image/png");
            ADD_FAILURE() << "accepted";
        } catch (const GalleryPlatformError& e) {
            // The message prefix shows that the name was refused, not that the copy failed later
            // for another reason.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("El nombre")) << e.what();
        }
    }
    // From Pictures/VORELA, "../x.png" would land in Pictures; the profile folder is checked as
    // well.
    EXPECT_FALSE(QFileInfo::exists(QDir(folders->picturesDir()).filePath("x.png")));
    EXPECT_FALSE(QFileInfo::exists(QDir(folders->userProfileDir()).filePath("x.png")));
}

TEST_F(FolderGalleryChannelTest, AMissingSourceIsAPlatformError) {
    EXPECT_THROW(gallery.saveImage(photo + ".missing", "GL_2.png", "image/png"),
                 GalleryPlatformError);
}

TEST_F(FolderGalleryChannelTest, AnOutputFolderThatCannotBeCreatedIsAPlatformError) {
    QFile blocker(QDir(folders->picturesDir()).filePath("VORELA"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder goes
    blocker.close();
    EXPECT_THROW(gallery.saveImage(photo, "GL_3.png", "image/png"), GalleryPlatformError);
}

// Without a Pictures folder (Windows did not report the profile) the photo
// is not saved somewhere else, such as beside the program.
TEST_F(FolderGalleryChannelTest, AnUnknownPicturesFolderIsAPlatformError) {
    class NoPictures : public test::FakeFolders {
    public:
        QString picturesDir() override { return {}; }
    };
    FolderGalleryChannel withoutPictures{std::make_shared<NoPictures>()};
    EXPECT_THROW(withoutPictures.saveImage(photo, "GL_4.png", "image/png"), GalleryPlatformError);
    // With an empty base folder the path would become relative and resolve against the current
    // directory, which is what this checks.
    EXPECT_FALSE(QFileInfo::exists("VORELA/GL_4.png"));
}

}  // namespace
}  // namespace vorela
