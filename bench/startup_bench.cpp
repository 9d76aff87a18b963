// Start-up time of the VORELA program against a bare Qt Widgets window built
// beside it (vorela_bare_window), in one run on the same machine state.
// Both are started on the offscreen platform and end right after their
// first painted frame (VORELA with VORELA_EXIT_AFTER_FIRST_FRAME=1). Each
// iteration starts VORELA, then the bare window.
//
// Counters (milliseconds, averages over the iterations):
// - vorela_ms / bare_ms: from starting the process until its first-frame
//   line arrives, seen from outside (loading the libraries, the services, the
//   frame and the first paint);
// - ratio: vorela_ms / bare_ms;
// - vorela_after_main_ms / bare_after_main_ms: each program's own figure,
//   from entering main to the first frame;
// - vorela_libraries / bare_libraries: shared libraries loaded by then
//   (counted once, in an untimed run with the loader's file trace).
// The iteration time is VORELA's.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <optional>

namespace {

struct Launch {
    double seenMs = 0;       // spawn to first-frame line
    double afterMainMs = 0;  // the program's own figure
};

QProcessEnvironment startupEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VORELA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.remove(QStringLiteral("VORELA_CLOSE_AFTER_MS"));
    return environment;
}

std::optional<Launch> launch(const QString& program) {
    static const QRegularExpression reported(QStringLiteral("first frame: ([0-9.]+) ms"));
    QProcess process;
    process.setProcessEnvironment(startupEnvironment());
    QElapsedTimer wall;
    wall.start();
    process.start(program, {});
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(30'000)) output += process.readAllStandardOutput();
    Launch result;
    result.seenMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    const bool finished = process.waitForFinished(30'000);
    output += process.readAllStandardOutput();
    const QRegularExpressionMatch match = reported.match(QString::fromUtf8(output));
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !match.hasMatch())
        return std::nullopt;
    result.afterMainMs = match.captured(1).toDouble();
    return result;
}

// The shared libraries the program loads up to its first frame, from the
// dynamic loader's file trace (LD_DEBUG=files).
int librariesAtFirstFrame(const QString& program) {
    QProcessEnvironment environment = startupEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    if (!process.waitForFinished(60'000)) return -1;
    static const QRegularExpression loaded(QStringLiteral("\\bfile=(\\S+)\\s+\\[0\\];\\s+(needed|dynamically)"));
    QSet<QString> files;
    auto matches = loaded.globalMatch(QString::fromLocal8Bit(process.readAllStandardError()));
    while (matches.hasNext()) files.insert(matches.next().captured(1));
    return int(files.size());
}

void BM_StartupAgainstBareWindow(benchmark::State& state) {
    const QString vorela = QStringLiteral(VORELA_RUNNER_PATH);
    const QString bare = QStringLiteral(VORELA_BARE_WINDOW_PATH);
    Launch vorelaTotal;
    Launch bareTotal;
    for (auto _ : state) {
        const std::optional<Launch> v = launch(vorela);
        const std::optional<Launch> b = launch(bare);
        if (!v || !b) {
            state.SkipWithError("a program did not report its first frame and exit with code 0");
            return;
        }
        state.SetIterationTime(v->seenMs / 1e3);
        vorelaTotal.seenMs += v->seenMs;
        vorelaTotal.afterMainMs += v->afterMainMs;
        bareTotal.seenMs += b->seenMs;
        bareTotal.afterMainMs += b->afterMainMs;
    }
    const auto average = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["vorela_ms"] = average(vorelaTotal.seenMs);
    state.counters["bare_ms"] = average(bareTotal.seenMs);
    state.counters["ratio"] = bareTotal.seenMs > 0 ? vorelaTotal.seenMs / bareTotal.seenMs : 0.0;
    state.counters["vorela_after_main_ms"] = average(vorelaTotal.afterMainMs);
    state.counters["bare_after_main_ms"] = average(bareTotal.afterMainMs);
    state.counters["vorela_libraries"] = librariesAtFirstFrame(vorela);
    state.counters["bare_libraries"] = librariesAtFirstFrame(bare);
}

BENCHMARK(BM_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
