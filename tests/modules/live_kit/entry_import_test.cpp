/*
 * Feeds raw bytes to the entry parser and real files to the reader in front of it. The path runs
 * from readImportFile, which returns bytes or an error text, through importFormatForPath, which
 * picks the format, to parseEntries, which yields the entries, the repeated ones and a count of
 * those cut short. The parser is mostly tested alone, with a table of inputs; one test takes the
 * whole path.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "modules/live_kit/entry_import.h"

using namespace vorela::live;

namespace {

TEST(EntryImport, LinesAndColumnsBecomeTheListTypedByHand) {
    const struct {
        const char* name;
        QByteArray bytes;
        ImportFormat format;
        QStringList entries;
        // Holds each repeated entry once, in order of appearance, while entries keeps all copies:
        // A, B, A, A, B gives A, B here.
        QStringList duplicates;
    } cases[] = {
        {"lf", "Ana\nLuis\n\nMarta\n", ImportFormat::text, {"Ana", "Luis", "Marta"}, {}},
        {"bom crlf", "\xEF\xBB\xBF" "Ana\r\nLuis\r\n\r\n", ImportFormat::text, {"Ana", "Luis"}, {}},
        {"old mac cr", "Ana\rLuis", ImportFormat::text, {"Ana", "Luis"}, {}},
        {"spaces trimmed, blanks dropped", "  Ana  \n   \n\tLuis", ImportFormat::text, {"Ana", "Luis"}, {}},
        {"text keeps commas", "Canta, baila\nSalta", ImportFormat::text, {"Canta, baila", "Salta"}, {}},
        {"spreadsheet paste keeps the first cell", "Ana\t12\nLuis\t9", ImportFormat::text, {"Ana", "Luis"}, {}},
        {"csv first column", "Ana,12,x\nLuis;9\n", ImportFormat::csv, {"Ana", "Luis"}, {}},
        {"csv quoted", "\"Pérez, Ana\",1\n\"Di \"\"Lu\"\"\",2", ImportFormat::csv, {"Pérez, Ana", "Di \"Lu\""}, {}},
        {"bom crlf csv", "\xEF\xBB\xBF" "nombre,edad\r\nAna,3\r\nAna,4\r\n", ImportFormat::csv,
         {"nombre", "Ana", "Ana"}, {"Ana"}},
        {"duplicates kept and reported once", "A\nB\nA\nA\nB", ImportFormat::text, {"A", "B", "A", "A", "B"},
         {"A", "B"}},
        {"markup stays plain text", "<b>x</b>", ImportFormat::text, {"<b>x</b>"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedEntries result = parseEntries(c.bytes, c.format, 120);
        EXPECT_EQ(result.entries, c.entries);
        EXPECT_EQ(result.duplicates, c.duplicates);
    }
}

TEST(EntryImport, LongEntriesAreCutToTheLimitAndCounted) {
    const ImportedEntries result = parseEntries(QString(200, QLatin1Char('x')) + "\nok", ImportFormat::text, 120);
    ASSERT_EQ(result.entries.size(), 2);
    EXPECT_EQ(result.entries[0].size(), 120);
    // Counts entries, not characters: 80 were dropped, but from one entry.
    EXPECT_EQ(result.truncated, 1);
}

TEST(EntryImport, ReadsRealFilesAndRefusesWhatIsNotOne) {
    QTemporaryDir dir;
    // The upper-case ending must still select csv; read as text, the first entry would be "Ana,1".
    const QString csv = dir.filePath("lista.CSV");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split after the byte order mark because a hex escape swallows following hex
    // digits, and the A of Ana is one.
    file.write("\xEF\xBB\xBF" "Ana,1\r\nBeto,2\r\n");
    file.close();
    QString error;
    const auto data = readImportFile(csv, &error);
    ASSERT_TRUE(data.has_value()) << error.toStdString();
    EXPECT_EQ(parseEntries(*data, importFormatForPath(csv), 120).entries, (QStringList{"Ana", "Beto"}));

    EXPECT_FALSE(readImportFile(dir.path(), &error).has_value());  // a folder
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readImportFile(dir.filePath("missing.txt"), &error).has_value());

    const QString big = dir.filePath("big.txt");
    QFile bigFile(big);
    ASSERT_TRUE(bigFile.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    bigFile.write(QByteArray(kMaxImportBytes + 1, 'a'));
    bigFile.close();
    // Drops the text left by the earlier failures, so the last check sees only this one's message.
    error.clear();
    EXPECT_FALSE(readImportFile(big, &error).has_value());
    EXPECT_TRUE(error.contains("grande"));
}

}  // namespace
