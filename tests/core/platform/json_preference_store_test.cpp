/*
 * Tests the preference store against real files in temporary folders. The simpler tests cover
 * reading back through a new instance, failed writes, and corrupt files that are renamed and kept.
 * The last test starts this same program as a child process that writes without pause, kills it,
 * and inspects what is left on disk. The child gets the file's path through an environment
 * variable and reports each finished write on its standard output, which lets the parent compare
 * the file with the reports.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "core/platform/impl/json_preference_store.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

constexpr char kWriterFileVariable[] = "VORELA_PREFERENCE_WRITER_FILE";
// The longer the value, the longer each write lasts, and the likelier a kill lands in the middle
// of one.
constexpr int kPaddingChars = 200'000;

// A value that can be checked for completeness: "<n>:" followed by a long
// run of one letter chosen by n.
QString writerValue(int n) {
    // For n = 1 this is "1:" and 200,000 times "b"; n = 26 comes round to "a" again.
    return QStringLiteral("%1:").arg(n) + QString(kPaddingChars, QChar(u'a' + n % 26));
}

// Rebuilds the expected run from the number and compares all of it, so a shortened value, or one
// mixing the letters of two writes, is rejected. A missing colon or an empty number fails early.
bool isCompleteWriterValue(const QString& value) {
    const int colon = value.indexOf(u':');
    if (colon <= 0) return false;
    bool ok = false;
    const int n = value.left(colon).toInt(&ok);
    return ok && value.mid(colon + 1) == QString(kPaddingChars, QChar(u'a' + n % 26));
}

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The "sub" folder does not exist yet, so the first write has to create it. The values include a
// replaced key and non-ASCII text.
TEST(JsonPreferenceStore, StoresAndReadsBackAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/preferences.json");
    {
        // The inner scope destroys this store before the second one opens the file, so the values
        // read later must come from disk.
        JsonPreferenceStore store(path);
        EXPECT_FALSE(store.getString("raffles"));
        ASSERT_TRUE(store.setString("raffles", "[1,2]"));
        ASSERT_TRUE(store.setString("challenge_wheels", "ñandú «x»"));
        ASSERT_TRUE(store.setString("raffles", "[]"));
    }
    JsonPreferenceStore again(path);
    EXPECT_EQ(again.getString("raffles"), "[]");
    EXPECT_EQ(again.getString("challenge_wheels"), "ñandú «x»");
    EXPECT_FALSE(again.getString("other"));
}

TEST(JsonPreferenceStore, UnwritableFolderAnswersFalseAndKeepsThePreviousValue) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath("file");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Installed before the store is created, so that the lines it logs are captured.
    test::ScopedFakeServices fakes;
    JsonPreferenceStore store(blocker + "/preferences.json");  // parent is a file
    EXPECT_FALSE(store.setString("k", "v"));
    // A failed write must not leave the new value in memory either, or callers would read
    // something that was never saved.
    EXPECT_FALSE(store.getString("k"));
    EXPECT_FALSE(fakes.debugLog->lines.isEmpty());
}

TEST(JsonPreferenceStore, AnUnreadableFileIsNeverOverwritten) {
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    // A folder with something inside stands at the file's path: it exists but cannot be read as a
    // file, and it must survive the failed write.
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));  // cannot be read as a file
    JsonPreferenceStore store(path);
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
    EXPECT_FALSE(fakes.debugLog->lines.isEmpty());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct CorruptCase {
    const char* name;
    QByteArray content;
};

class JsonPreferenceStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(JsonPreferenceStoreCorrupt, IsMovedAsideKeptLoggedAndTheStoreStartsEmpty) {
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().content);
    f.close();

    JsonPreferenceStore store(path);
    EXPECT_FALSE(store.getString("raffles"));
    EXPECT_FALSE(QFile::exists(path));

    const QStringList aside = QDir(dir.path()).entryList({"preferences.json.corrupt-*"}, QDir::Files);
    // Stops here if nothing was set aside, since first() below needs an entry.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^preferences\.json\.corrupt-\d{8}-\d{6}$)")
                    .match(aside.first()).hasMatch()) << aside.first().toStdString();
    QFile kept(dir.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), GetParam().content);
    // One corrupt file gives exactly one log line, and that line names the kept copy so it can be
    // found.
    ASSERT_EQ(fakes.debugLog->lines.size(), 1);
    EXPECT_TRUE(fakes.debugLog->lines.first().startsWith("Preference store error: "));
    EXPECT_TRUE(fakes.debugLog->lines.first().contains(aside.first()));

    // The store works again afterwards and leaves the kept copy alone.
    ASSERT_TRUE(store.setString("raffles", "[]"));
    EXPECT_EQ(JsonPreferenceStore(path).getString("raffles"), "[]");
    EXPECT_TRUE(QFile::exists(dir.filePath(aside.first())));
}

// The array is valid JSON but not an object, so it counts as corrupt too. The binary case passes
// its length, 3 + 7 = 10 bytes, because it starts with a zero byte and would otherwise end up
// empty.
INSTANTIATE_TEST_SUITE_P(
    Contents, JsonPreferenceStoreCorrupt,
    ::testing::Values(CorruptCase{"truncated", R"({"raffles":"[1,)"},
                      CorruptCase{"array", "[1,2,3]"},
                      CorruptCase{"binary", QByteArray("\x00\xff\x10garbage", 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// The kept copy's name has a timestamp in whole seconds, so two quick passes usually want the same
// name, and the second must get another instead of replacing the first.
TEST(JsonPreferenceStore, TwoCorruptFilesInOneSecondAreBothKept) {
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    for (const char* content : {"{broken", "{also broken"}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Constructing the store is enough to set the file aside; nothing is read from it here.
        JsonPreferenceStore store(path);
    }
    const QStringList aside = QDir(dir.path()).entryList({"preferences.json.corrupt-*"}, QDir::Files);
    EXPECT_EQ(aside.size(), 2);
}

// Runs in a child process started by the test below: writes ever-growing
// counters until it is killed. It is disabled so that normal runs skip it.
TEST(PreferenceStoreWriter, DISABLED_WritesUntilKilled) {
    const QString path = qEnvironmentVariable(kWriterFileVariable);
    // Without the variable there is no file to write, so running the disabled tests by hand does
    // not loop forever.
    if (path.isEmpty()) GTEST_SKIP() << "only runs as the writer child process";
    JsonPreferenceStore store(path);
    for (int n = 1;; ++n) {
        ASSERT_TRUE(store.setString("counter", writerValue(n)));
        // Printed only after setString has succeeded, so each reported number is already
        // committed. The flush matters because output to a pipe is buffered and the parent waits
        // for this line.
        std::printf("written %d\n", n);
        std::fflush(stdout);
    }
}

TEST(JsonPreferenceStore, WriterKilledAtRandomMomentsLeavesACompleteEarlierValue) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    // All rounds share one file, and each new writer counts from 1 again. Waiting for its first
    // report ensures that the value checked comes from this round.
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kWriterFileVariable, path);
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests",
                      "--gtest_filter=PreferenceStoreWriter.DISABLED_WritesUntilKilled"});
        ASSERT_TRUE(writer.waitForStarted(10'000));
        // Let it write at least once, then kill it at a random moment.
        QByteArray out;
        while (!out.contains("written") && writer.waitForReadyRead(10'000)) out += writer.readAll();
        ASSERT_TRUE(out.contains("written")) << out.toStdString();
        // The upper bound is exclusive, so the pause is 5 to 119 milliseconds.
        QThread::msleep(QRandomGenerator::global()->bounded(5, 120));
        writer.kill();  // SIGKILL: no chance to finish the write
        ASSERT_TRUE(writer.waitForFinished(10'000));
        // Collects reports that arrived after the last read; without them the reported number
        // would be too low.
        out += writer.readAll();

        const QJsonDocument doc = QJsonDocument::fromJson(readFile(path).toUtf8());
        ASSERT_TRUE(doc.isObject()) << "round " << round;
        const QString value = doc.object().value("counter").toString();
        ASSERT_TRUE(isCompleteWriterValue(value)) << "round " << round;
        JsonPreferenceStore reader(path);
        EXPECT_EQ(reader.getString("counter"), value);
        // The file holds the last value the writer committed: the last one
        // it reported, or the one it committed just before being killed.
        int reported = 0;
        // The last matching line wins, and mid(8) skips "written " to reach the number.
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("written ")) reported = line.mid(8).toInt();
        const int n = value.left(value.indexOf(u':')).toInt();
        // If the last report was 7, the file may hold 7 or 8; a 6 would mean that a reported write
        // was lost.
        EXPECT_GE(n, reported) << "round " << round;
        EXPECT_LE(n, reported + 1) << "round " << round;
    }
}

}  // namespace
}  // namespace vorela
