#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/jobs/job.h"

namespace vorela {

// Runs the application's background work as jobs. Light jobs start at once;
// heavy jobs (encodes, detection, big pictures) run at most heavyLimit() at
// a time and wait in order of arrival beyond that. A job whose owner is
// destroyed is cancelled unless it outlives its owner. One runner belongs to
// the application (jobRunner()); all calls on the UI thread.
class JobRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultHeavyLimit = 2;

    // The work of a job: it gets its Job for progress, cancellation and a
    // private folder. An exception thrown by the work fails the job with the
    // exception's text.
    using Work = std::function<QCoro::Task<void>(Job& job)>;

    explicit JobRunner(int heavyLimit = kDefaultHeavyLimit, QObject* parent = nullptr);
    ~JobRunner() override;

    int heavyLimit() const { return heavyLimit_; }

    // The threads background work runs on (QtConcurrent::run(threads(), …)).
    // They are the application's own: Qt's global pool belongs to Qt, whose
    // painting splits every large fill across it and waits, so work parked
    // there would stall every repaint until it ended.
    QThreadPool* threads() { return &threads_; }

    // Starts the work, or queues it when it is heavy and the limit is
    // reached. The job is kept until it ends, whoever else holds it.
    std::shared_ptr<Job> start(JobOptions options, Work work);

    // Jobs not yet ended, running ones first, then the queue in order.
    QList<std::shared_ptr<Job>> jobs() const;
    int runningHeavyCount() const;

    // Cancels every job (the application is closing).
    void cancelAll();

signals:
    // A job was added, started or ended.
    void jobsChanged();

private:
    struct Entry {
        std::shared_ptr<Job> job;
        std::shared_ptr<Work> work;
    };
    static QCoro::Task<void> drive(QPointer<JobRunner> runner, std::shared_ptr<Job> job, std::shared_ptr<Work> work);
    void launch(Entry entry);
    void ended(const std::shared_ptr<Job>& job);
    void startQueued();
    void dropQueued(Job* job);

    int heavyLimit_;
    QThreadPool threads_;
    QList<Entry> running_;
    QList<Entry> queued_;
};

// The application's runner: the registered one, or a new one registered
// on first use.
JobRunner& jobRunner();

// Runs work as a job and waits for it. The result is none when the job
// never ran (cancelled while queued) or failed; started, when given, is
// called with the job as soon as it exists (to show it or to cancel it).
template <typename T>
QCoro::Task<std::optional<T>> runJob(JobRunner& runner, JobOptions options,
                                     std::function<QCoro::Task<T>(Job& job)> work,
                                     std::function<void(const std::shared_ptr<Job>&)> started = {}) {
    auto result = std::make_shared<std::optional<T>>();
    auto job = runner.start(std::move(options), [result, work = std::move(work)](Job& j) -> QCoro::Task<void> {
        auto running = work(j);
        *result = co_await running;
    });
    if (started) started(job);
    auto ending = Job::untilEnded(job);
    const JobState state = co_await ending;
    if (state == JobState::failed) co_return std::nullopt;
    co_return std::move(*result);
}

}  // namespace vorela
