// Start-up time of the VORELA program: from starting the process to the
// first painted frame of the splash. The program is started on the offscreen
// platform with VORELA_EXIT_AFTER_FIRST_FRAME=1, so it ends right after that
// frame. The wall time covers loading the libraries, the services, the
// frame, the first paint and the exit. Counters: frame_seen_ms, when the
// program's first-frame line arrived (process start to first frame, seen from
// outside), and first_frame_ms, the program's own figure, measured from
// entering main (so without loading the libraries).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VORELA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    const QRegularExpression reported(QStringLiteral("VORELA first frame: ([0-9.]+) ms"));

    double reportedTotalMs = 0.0;
    double seenTotalMs = 0.0;
    for (auto _ : state) {
        QProcess runner;
        runner.setProcessEnvironment(environment);
        QElapsedTimer wall;
        wall.start();
        runner.start(QStringLiteral(VORELA_RUNNER_PATH), {});
        QByteArray output;
        while (!output.contains('\n') && runner.waitForReadyRead(30'000)) output += runner.readAllStandardOutput();
        const double seenMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const bool finished = runner.waitForFinished(30'000);
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);

        output += runner.readAllStandardOutput();
        const QRegularExpressionMatch match = reported.match(QString::fromUtf8(output));
        if (!finished || runner.exitStatus() != QProcess::NormalExit || runner.exitCode() != 0 ||
            !match.hasMatch()) {
            state.SkipWithError("VORELA did not report its first frame and exit with code 0");
            break;
        }
        reportedTotalMs += match.captured(1).toDouble();
        seenTotalMs += seenMs;
    }
    state.counters["frame_seen_ms"] = benchmark::Counter(seenTotalMs, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_ms"] =
        benchmark::Counter(reportedTotalMs, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
