/*
 * Starts jobs, holds heavy ones back while the limit is reached, and follows each to its end.
 * start() either queues an entry or passes it to launch(), which lists it as running and hands it
 * to the drive() coroutine. When the work returns or throws, drive() takes the entry off the list,
 * ends the job and lets the queue move on. A job cancelled while queued is ended by dropQueued()
 * without its work being called.
 */
#include "media/jobs/job_runner.h"

#include <algorithm>
#include <exception>

#include "core/platform/services.h"

namespace vorela {

JobRunner::JobRunner(int heavyLimit, QObject* parent) : QObject(parent), heavyLimit_(std::max(1, heavyLimit)) {}

JobRunner::~JobRunner() {
    // Queued jobs will never run; running ones keep their own coroutine and
    // end without the runner.
    for (const Entry& entry : std::exchange(queued_, {})) entry.job->end(JobState::cancelled);
    for (const Entry& entry : running_) entry.job->cancel();
}

std::shared_ptr<Job> JobRunner::start(JobOptions options, Work work) {
    // Job's constructor is private and open to JobRunner as a friend, which std::make_shared could
    // not use.
    std::shared_ptr<Job> job(new Job(std::move(options)));
    Entry entry{job, std::make_shared<Work>(std::move(work))};
    Job* raw = job.get();
    // A cancelled queued job leaves the queue at once; a running one is
    // stopped by its token.
    raw->cancel_.onCancel(this, [this, raw] { dropQueued(raw); });
    if (raw->owner_ && !raw->outlivesOwner()) {
        connect(raw->owner_.data(), &QObject::destroyed, raw, [raw] { raw->cancel(); });
    }
    // Only heavy jobs count and wait. With a limit of 2 and two heavy jobs running, a third is
    // queued while a light one still starts at once.
    if (job->isHeavy() && runningHeavyCount() >= heavyLimit_) {
        queued_.append(std::move(entry));
        emit jobsChanged();
    } else {
        launch(std::move(entry));
    }
    return job;
}

QList<std::shared_ptr<Job>> JobRunner::jobs() const {
    QList<std::shared_ptr<Job>> all;
    for (const Entry& entry : running_) all << entry.job;
    for (const Entry& entry : queued_) all << entry.job;
    return all;
}

int JobRunner::runningHeavyCount() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                          [](const Entry& e) { return e.job->isHeavy(); }));
}

void JobRunner::cancelAll() {
    const QList<std::shared_ptr<Job>> all = jobs();
    // jobs() returned a separate list, so dropQueued() can remove entries from queued_ during this
    // loop.
    for (const auto& job : all) job->cancel();
}

void JobRunner::launch(Entry entry) {
    // Listed before drive() is called: work that never suspends runs to its end inside that call,
    // and its entry must already be there to be removed. startQueued() also relies on it to count
    // the job just launched.
    running_.append(entry);
    entry.job->setState(JobState::running);
    emit jobsChanged();
    // The coroutine holds the job and its work until the work returns.
    drive(this, entry.job, entry.work);
}

// Static, with a guarded pointer, because the runner may be destroyed while the work is suspended.
// The runner is checked before each use; the job and its work are kept alive by the coroutine's
// own pointers.
QCoro::Task<void> JobRunner::drive(QPointer<JobRunner> runner, std::shared_ptr<Job> job, std::shared_ptr<Work> work) {
    QString error;
    bool failed = false;
    try {
        auto running = (*work)(*job);
        co_await running;
    } catch (const std::exception& e) {
        failed = true;
        error = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
        error = QStringLiteral("Error desconocido");
    }
    if (failed) debugLog(QStringLiteral("Job failed (") + job->title() + QStringLiteral("): ") + error);
    // Removed before end(), so listeners to the job's signals no longer find it in jobs() and its
    // heavy place is already free.
    if (runner) runner->running_.removeIf([&](const Entry& e) { return e.job == job; });
    // An exception outranks cancellation: work that throws after a cancel ends as failed, and work
    // that returns normally after one ends as cancelled.
    job->end(failed ? JobState::failed : job->isCancelRequested() ? JobState::cancelled : JobState::finished, error);
    if (runner) runner->ended(job);
}

void JobRunner::ended(const std::shared_ptr<Job>&) {
    startQueued();
    emit jobsChanged();
}

void JobRunner::startQueued() {
    while (!queued_.isEmpty() && runningHeavyCount() < heavyLimit_) launch(queued_.takeFirst());
}

void JobRunner::dropQueued(Job* job) {
    const auto it = std::find_if(queued_.begin(), queued_.end(), [job](const Entry& e) { return e.job.get() == job; });
    // A job that is already running is not found here; its work has to react to the token.
    if (it == queued_.end()) return;
    // This copy keeps the job alive through end() and its signals, as the queue may have held the
    // last pointer to it.
    const Entry entry = *it;
    queued_.erase(it);
    entry.job->end(JobState::cancelled);
    emit jobsChanged();
}

JobRunner& jobRunner() {
    auto& registered = services().jobs;
    if (!registered) registered = std::make_shared<JobRunner>();
    return *registered;
}

}  // namespace vorela
