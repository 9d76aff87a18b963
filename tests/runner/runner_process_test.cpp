// Starts the built VORELA program the way a user or a script does and checks
// how it ends: exit codes, the first-frame report and start-up failures.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

struct RunResult {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

RunResult runVorela(const QStringList& arguments, const QList<QPair<QString, QString>>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VORELA_EXIT_AFTER_FIRST_FRAME"));
    env.remove(QStringLiteral("VORELA_CLOSE_AFTER_MS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : environment) env.insert(name, value);

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORELA_RUNNER_PATH), arguments);
    RunResult result;
    result.finished = process.waitForFinished(60'000);
    if (!result.finished) process.kill();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

class VorelaProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo::exists(QStringLiteral(VORELA_RUNNER_PATH)))
            GTEST_FAIL() << "VORELA is not built at " << VORELA_RUNNER_PATH;
    }
};

TEST_F(VorelaProcess, ReportsTheFirstFrameAndExitsWithZero) {
    struct Case {
        const char* what;
        QStringList arguments;
    };
    const Case cases[] = {
        {"without arguments", {}},
        // The application has no options: any arguments, in any script, are
        // handed over and ignored.
        {"with arguments", {QStringLiteral("--pantalla-completa"), QStringLiteral("ñandú 🎥"), QString()}},
    };
    const QRegularExpression line(QStringLiteral("^VORELA first frame: ([0-9]+\\.[0-9]) ms$"),
                                  QRegularExpression::MultilineOption);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = runVorela(c.arguments, {{QStringLiteral("VORELA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1")}});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QRegularExpressionMatch match = line.match(run.out);
        ASSERT_TRUE(match.hasMatch()) << "stdout: " << run.out.toStdString();
        const double ms = match.captured(1).toDouble();
        EXPECT_GT(ms, 0.0);
        EXPECT_LT(ms, 60'000.0);
    }
}

TEST_F(VorelaProcess, ClosingTheWindowEndsTheProcessWithZero) {
    // Closed while the splash shows, and after the splash handed over to the
    // home screen (3400 ms).
    for (const char* closeAfterMs : {"300", "4200"}) {
        SCOPED_TRACE(closeAfterMs);
        const RunResult run = runVorela({}, {{QStringLiteral("VORELA_CLOSE_AFTER_MS"), QString::fromLatin1(closeAfterMs)}});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("first frame")));
    }
}

TEST_F(VorelaProcess, AWindowThatCannotBeCreatedEndsWithOneAndAnErrorLine) {
    const RunResult run = runVorela({}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("sin-pantalla")},
                                         {QStringLiteral("VORELA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1")}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("VORELA: "))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("first frame")));
}

// The first frame needs neither libmpv nor OpenCV's image codecs (together
// some 250 libraries): they are plug-ins opened later. The dynamic loader's
// file trace lists every library the process opened before it ended.
TEST_F(VorelaProcess, TheFirstFrameComesBeforeThePlayersAndImageCodecsAreLoaded) {
    const RunResult run = runVorela({}, {{QStringLiteral("VORELA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1")},
                                         {QStringLiteral("LD_DEBUG"), QStringLiteral("files")}});
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.out.contains(QStringLiteral("VORELA first frame: ")));
    ASSERT_TRUE(run.err.contains(QStringLiteral("libapp.so"))) << "no loader trace";
    for (const char* library : {"libmpv.so", "libopencv_imgcodecs.so", "libvorela_mpv.so", "libvorela_imgcodecs.so"}) {
        SCOPED_TRACE(library);
        EXPECT_FALSE(run.err.contains(QLatin1String(library)));
    }
}

}  // namespace
