/*
 * Runs real FFmpeg processes through the job runner to check its queue, cancelling, ownership by a
 * screen, failures and thread pool. Work is a coroutine that receives its Job, from which it takes
 * the cancel token and the work folder. Jobs advance while the event loop turns, so the tests look
 * at the states right after start() and then wait with waitUntilEnded() or processEventsUntil().
 * Many checks depend on that order, as a wait placed earlier would let jobs end before they are
 * looked at.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "media/jobs/job_runner.h"
#include "media/video_editor_ffmpeg_service.h"
#include "support/child_processes.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

const VideoEditorFfmpegService kFfmpeg;

// FFmpeg reading silence at its real pace: a run that lasts about that long
// on any machine, doing next to nothing.
QStringList silenceInRealTime(double seconds) {
    // The -re option makes FFmpeg read its input at natural speed; without it the silence would be
    // done almost at once and no two runs would overlap.
    return QStringLiteral("-re -f lavfi -i anullsrc=d=%1 -f null -").arg(seconds).split(u' ');
}

// The captures live in the lambda object and not in the coroutine's own frame, so the returned
// Work has to stay alive until its task has ended. The optional result is shared, which lets a
// test read FFmpeg's answer after the job is over.
JobRunner::Work ffmpegWork(QStringList command, std::shared_ptr<VideoEditorFfmpegResult> result = {}) {
    return [command, result](Job& job) -> QCoro::Task<void> {
        auto run = kFfmpeg.execute(command, std::nullopt, {}, job.cancelToken());
        const VideoEditorFfmpegResult r = co_await run;
        if (result) *result = r;
    };
}

JobState waitUntilEnded(const std::shared_ptr<Job>& job) { return QCoro::waitFor(Job::untilEnded(job)); }

// Lets the event loop run until done() holds; gives up after a generous
// bound so that a fault shows as a failure rather than a hang.
bool processEventsUntil(const std::function<bool()>& done) {
    // Each round sleeps 10 ms, so 3000 rounds give the condition at least 30 seconds.
    for (int i = 0; i < 3000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    // Asked once more, so that a condition met during the last round still counts.
    return done();
}

TEST(JobRunner, AQueueOfThreeHeavyJobsRunsTwoAtATime) {
    test::ScopedFakeServices fakes;
    JobRunner runner;
    QList<std::shared_ptr<Job>> jobs;
    for (int i = 0; i < 3; ++i)
        jobs << runner.start({.title = QStringLiteral("Trabajo %1").arg(i)}, ffmpegWork(silenceInRealTime(0.8)));

    // Jobs with a free place are already running when start() returns, before any event has been
    // processed; the third finds both places taken.
    EXPECT_EQ(jobs[0]->state(), JobState::running);
    EXPECT_EQ(jobs[1]->state(), JobState::running);
    EXPECT_EQ(jobs[2]->state(), JobState::queued);
    EXPECT_EQ(runner.runningHeavyCount(), 2);
    EXPECT_EQ(runner.jobs(), jobs);

    int mostRunning = 0, mostFfmpeg = 0;
    QList<JobState> firstTwoWhenThirdStarted;
    for (const auto& job : jobs) {
        // The first two jobs were started before this connection, so their change to running is
        // not seen here. What is sampled are the later changes: ends, and the start of the third
        // job.
        QObject::connect(job.get(), &Job::stateChanged, job.get(), [&, raw = job.get()](JobState state) {
            mostRunning = std::max(mostRunning, runner.runningHeavyCount());
            mostFfmpeg = std::max(mostFfmpeg, test::childProcessCount(QStringLiteral("ffmpeg")));
            if (raw == jobs[2].get() && state == JobState::running)
                firstTwoWhenThirdStarted = {jobs[0]->state(), jobs[1]->state()};
        });
    }
    // Covers the moment the connections missed, with two processes alive. A plain assignment will
    // do, as no event has been processed since the loop above.
    mostFfmpeg = test::childProcessCount(QStringLiteral("ffmpeg"));
    for (const auto& job : jobs) EXPECT_EQ(waitUntilEnded(job), JobState::finished);

    EXPECT_EQ(mostFfmpeg, 2);
    EXPECT_LE(mostRunning, 2);
    ASSERT_EQ(firstTwoWhenThirdStarted.size(), 2);
    // The third job must start as soon as one place is free, not once both are: the pair is
    // finished and running, in either order.
    EXPECT_EQ(firstTwoWhenThirdStarted.count(JobState::finished), 1);
    EXPECT_EQ(firstTwoWhenThirdStarted.count(JobState::running), 1);
    EXPECT_TRUE(runner.jobs().isEmpty());
    EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 0);
}

TEST(JobRunner, LightJobsDoNotWaitForHeavyOnes) {
    test::ScopedFakeServices fakes;
    // With a single heavy place, the second heavy job has to queue, while the light one starts
    // beside the first.
    JobRunner runner(1);
    const auto heavy = runner.start({.title = QStringLiteral("Pesado")}, ffmpegWork(silenceInRealTime(0.5)));
    const auto queued = runner.start({.title = QStringLiteral("En cola")}, ffmpegWork(silenceInRealTime(0.1)));
    const auto light = runner.start({.title = QStringLiteral("Ligero"), .heavy = false}, ffmpegWork(silenceInRealTime(0.1)));
    EXPECT_EQ(queued->state(), JobState::queued);
    EXPECT_EQ(light->state(), JobState::running);
    for (const auto& job : {heavy, queued, light}) EXPECT_EQ(waitUntilEnded(job), JobState::finished);
}

TEST(JobRunner, CancellingARunningFfmpegJobKillsItAndRemovesItsFiles) {
    test::ScopedFakeServices fakes;
    JobRunner runner;
    auto result = std::make_shared<VideoEditorFfmpegResult>();
    QString folder, partial;
    // The folder and file name are captured by reference and filled in when the work starts, so
    // the job must have ended before this test leaves its scope.
    const auto job = runner.start({.title = QStringLiteral("Largo")}, [&, result](Job& job) -> QCoro::Task<void> {
        folder = job.workFolder();
        partial = QDir(folder).filePath(QStringLiteral("parcial.wav"));
        const QStringList arguments = QStringLiteral("-y -re -f lavfi -i sine=d=60").split(u' ') << partial;
        auto run = kFfmpeg.execute(arguments, std::nullopt, {}, job.cancelToken());
        *result = co_await run;
    });
    // Waiting for bytes on disk makes sure that the cancel meets a live process and a file that
    // really needs removing.
    ASSERT_TRUE(processEventsUntil([&] { return QFileInfo(partial).size() > 0; })) << "FFmpeg wrote nothing";
    EXPECT_TRUE(folder.startsWith(fakes.folders->temporaryDir()));
    // The mask keeps the read rights of group and others; an empty result means that neither can
    // read the work folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 1);

    job->cancel();
    EXPECT_EQ(waitUntilEnded(job), JobState::cancelled);
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(result->success);
    // Checked straight after the wait: a job may not count as ended while its process is still
    // alive.
    EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 0);
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(JobRunner, ACancelledQueuedJobNeverRuns) {
    test::ScopedFakeServices fakes;
    JobRunner runner(1);
    int started = 0;
    auto counting = [&started](Job&) -> QCoro::Task<void> {
        ++started;
        co_return;
    };
    const auto first = runner.start({.title = QStringLiteral("Primero")}, ffmpegWork(silenceInRealTime(0.3)));
    const auto second = runner.start({.title = QStringLiteral("Segundo")}, counting);
    const auto third = runner.start({.title = QStringLiteral("Tercero")}, counting);
    second->cancel();
    // No event loop has run since cancel(), so a queued job must change state and leave the list
    // within the call itself.
    EXPECT_EQ(second->state(), JobState::cancelled);
    EXPECT_EQ(runner.jobs(), (QList<std::shared_ptr<Job>>{first, third}));
    // Waiting for the third is enough: with one place, it cannot start before the first has ended.
    EXPECT_EQ(waitUntilEnded(third), JobState::finished);
    EXPECT_EQ(first->state(), JobState::finished);
    // The second and third share the counter, so 1 means that the cancelled one was never entered.
    EXPECT_EQ(started, 1);
}

TEST(JobRunner, AJobEndsWithItsScreenUnlessItOutlivesIt) {
    test::ScopedFakeServices fakes;
    JobRunner runner;
    auto* screen = new QObject;
    auto tied = std::make_shared<VideoEditorFfmpegResult>();
    const auto bound = runner.start({.title = QStringLiteral("Atado"), .owner = screen},
                                    ffmpegWork(silenceInRealTime(60), tied));
    const auto lasting = runner.start({.title = QStringLiteral("Duradero"), .owner = screen, .outlivesOwner = true},
                                      ffmpegWork(silenceInRealTime(0.3)));
    // Deleting the owner is what ends the first job, whose silence would otherwise last 60
    // seconds; the other is tied to the same object but may outlive it, and plays its 0.3 seconds
    // to the end.
    delete screen;
    EXPECT_EQ(waitUntilEnded(bound), JobState::cancelled);
    EXPECT_TRUE(tied->cancelled);
    EXPECT_EQ(waitUntilEnded(lasting), JobState::finished);
}

TEST(JobRunner, WorkThatThrowsFailsItsJobAndTheQueueMovesOn) {
    test::ScopedFakeServices fakes;
    JobRunner runner(1);
    QString folder;
    // Both functions are named locals so that their captures outlive the coroutines made from
    // them, up to the end of waitFor() below.
    std::function<QCoro::Task<int>(Job&)> breaking = [&folder](Job& job) -> QCoro::Task<int> {
        folder = job.workFolder();
        auto run = kFfmpeg.execute(silenceInRealTime(0.1), std::nullopt, {}, job.cancelToken());
        co_await run;
        // Thrown after an await, so the error comes up when the coroutine is resumed and not
        // inside the call to start the job.
        throw std::runtime_error("se rompió");
    };
    std::function<QCoro::Task<int>(Job&)> answering = [](Job& job) -> QCoro::Task<int> {
        job.report(0.5, std::chrono::milliseconds(1500), QStringLiteral("A medias"));
        co_return 42;
    };
    std::shared_ptr<Job> failed;
    auto both = [&]() -> QCoro::Task<std::pair<std::optional<int>, std::optional<int>>> {
        // runJob() answers with an optional value, which cannot tell why a job failed; the
        // callback keeps the Job so that its state and error can be read later.
        auto a = runJob<int>(runner, {.title = QStringLiteral("Roto")}, breaking,
                             [&](const std::shared_ptr<Job>& j) { failed = j; });
        auto b = runJob<int>(runner, {.title = QStringLiteral("Bueno")}, answering);
        const auto ra = co_await a;
        const auto rb = co_await b;
        co_return std::make_pair(ra, rb);
    };
    // The runner has one place, so the second job's 42 also proves that the failed job gave its
    // place back. The exception ends as an empty optional and does not reach this wait.
    const auto [broken, good] = QCoro::waitFor(both());
    EXPECT_FALSE(broken);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->state(), JobState::failed);
    EXPECT_EQ(failed->error(), QStringLiteral("se rompió"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(good, 42);
    EXPECT_TRUE(fakes.debugLog->lines.join(u'\n').contains(QStringLiteral("Job failed (Roto): se rompió")));
}

// Background work runs on the runner's own threads. Qt's painting splits a
// large fill across its global pool and waits for it, so with work parked
// there every repaint would wait until the work ended.
TEST(JobRunner, BusyBackgroundThreadsDoNotStallPainting) {
    JobRunner runner;
    // As many tasks as the pool has threads, so that none is left free to help with the painting.
    const int count = runner.threads()->maxThreadCount();
    QSemaphore release;
    std::atomic<int> started = 0;
    QList<QFuture<bool>> busy;
    for (int i = 0; i < count; ++i)
        busy << QtConcurrent::run(runner.threads(), [&] {
            ++started;
            // The time limit turns a stall into a false result after 20 seconds instead of a hang.
            return release.tryAcquire(1, 20000);
        });
    while (started < count) QThread::msleep(1);

    QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    QLinearGradient light(0, 0, 1920, 1080);
    light.setColorAt(0, QColor(255, 0, 128, 90));
    light.setColorAt(1, QColor(0, 200, 255, 90));
    painter.fillRect(canvas.rect(), light);
    painter.end();

    // One permit for each parked task; if there were fewer, some would time out and report false.
    release.release(count);
    // Had the fill waited for the busy threads, they would have given up
    // waiting for their release first.
    for (QFuture<bool>& work : busy) EXPECT_TRUE(work.result());
    // The centre lies halfway along the gradient, where a colour of about one third opacity over
    // black must leave something brighter than black, so the fill was really drawn.
    EXPECT_NE(canvas.pixel(960, 540), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace vorela
