/*
 * Checks how a finished export is saved into the VORELA folder under the videos directory:
 * repeated saves get names of their own, and a failed save leaves no file. The fake services
 * supply the folders and the clock, so they must be in place before the first path is asked for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modules/video_editor/services/export_output.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

// An unreadable file gives empty bytes, which match none of the expected contents.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeExport(const QString& folder, const QString& name, const QByteArray& content) {
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// The clock of the fakes stands still, so every save happens "in the same
// second": no saved copy may replace an earlier one.
TEST(ExportOutputSaving, ExportsInTheSameSecondKeepEveryFile) {
    test::ScopedFakeServices fakes;
    const QString temp = fakes.folders->temporaryDir();
    QStringList saved;
    for (const char* content : {"primero", "segundo", "tercero"}) {
        // The same temporary name is overwritten each round, so the contents checked below prove
        // that earlier copies were left alone.
        const auto copy = saveExportedVideo(writeExport(temp, QStringLiteral("e.mp4"), content));
        ASSERT_TRUE(copy);
        saved << *copy;
    }
    const QString folder = QDir(fakes.folders->videosDir()).filePath("VORELA");
    EXPECT_EQ(saved, (QStringList{QDir(folder).filePath("VORELA_2024-05-17_14-30-05.mp4"),
                                  QDir(folder).filePath("VORELA_2024-05-17_14-30-05_2.mp4"),
                                  QDir(folder).filePath("VORELA_2024-05-17_14-30-05_3.mp4")}));
    EXPECT_EQ(readAll(saved[0]), "primero");
    EXPECT_EQ(readAll(saved[1]), "segundo");
    EXPECT_EQ(readAll(saved[2]), "tercero");
}

// The source is never created, so the copy has to fail. The listing is also empty if the folder
// itself does not exist.
TEST(ExportOutputSaving, AFailedCopyLeavesNoEmptyFileBehind) {
    test::ScopedFakeServices fakes;
    EXPECT_FALSE(saveExportedVideo(QDir(fakes.folders->temporaryDir()).filePath("no-existe.mp4")));
    const QDir folder(QDir(fakes.folders->videosDir()).filePath("VORELA"));
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace vorela
