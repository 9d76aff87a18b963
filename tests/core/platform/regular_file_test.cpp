#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/platform/regular_file.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vorela {
namespace {

// The kind of file is judged on what was opened: a FIFO without a writer
// must not block the open (a plain QFile::open would wait for ever), and
// devices and folders are refused, also behind a link.
TEST(OpenRegularFile, OnlyRegularFilesOpenAndNothingBlocks) {
    QTemporaryDir dir;
    const QString regular = dir.filePath("proyecto.vorela");
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    QFile file;
    ASSERT_TRUE(openRegularFileForReading(file, regular));
    EXPECT_EQ(file.readAll(), "{}");
    file.close();

    EXPECT_FALSE(openRegularFileForReading(file, dir.filePath("falta.vorela")));
    EXPECT_FALSE(openRegularFileForReading(file, dir.path()));
    EXPECT_FALSE(file.isOpen());
#ifdef Q_OS_UNIX
    const QString fifo = dir.filePath("tuberia.vorela");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(openRegularFileForReading(file, fifo));
    const QString link = dir.filePath("enlace.vorela");
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    EXPECT_FALSE(openRegularFileForReading(file, link));
    EXPECT_FALSE(file.isOpen());
#endif
}

}  // namespace
}  // namespace vorela
