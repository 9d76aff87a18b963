#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "modules/video_editor/services/video_work_files.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

// Work files are where FFmpeg writes with "-y": a name someone else could
// guess and plant a link under would let FFmpeg overwrite the link's target.
TEST(FreshWorkFile, NamesAreNewPrivateFilesThatNoPlantedLinkCanTake) {
    test::ScopedFakeServices fakes;
    const QDir temp(fakes.folders->temporaryDir());
    const QString stamp = QString::number(fakes.clock->current.toMSecsSinceEpoch());
    const QString victim = temp.filePath("victim.txt");
    // Links under every name the old scheme would have chosen.
    ASSERT_TRUE(QFile::link(victim, temp.filePath("glimora_clip_" + stamp + ".mp4")));
    for (int n = 2; n <= 5; ++n)
        ASSERT_TRUE(QFile::link(victim, temp.filePath(QStringLiteral("glimora_clip_%1_%2.mp4").arg(stamp).arg(n))));

    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        const QString file = freshWorkFile("glimora_clip_", ".mp4");
        const QFileInfo info(file);
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << file.toStdString();
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), temp.absolutePath());
        EXPECT_TRUE(info.fileName().startsWith("glimora_clip_" + stamp + "_"));
        EXPECT_TRUE(info.fileName().endsWith(".mp4"));
        EXPECT_EQ(info.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                  QFile::Permissions());
        names.insert(file);
    }
    EXPECT_EQ(names.size(), 50);
    EXPECT_FALSE(QFileInfo::exists(victim));
}

}  // namespace
}  // namespace vorela
