/*
 * Keeps one job's progress, state, error and temporary folder, and signals the changes. cancel()
 * only fires the token; the state moves when JobRunner, a friend of the class, calls setState()
 * and end(). untilEnded() waits for the signal that end() emits last.
 */
#include "media/jobs/job.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include <qcoro/qcorosignal.h>

#include "core/platform/services.h"
#include "core/platform/temporary_folder.h"

namespace vorela {

Job::Job(JobOptions options) : options_(std::move(options)), owner_(options_.owner) {}

Job::~Job() = default;

bool Job::hasEnded() const {
    return state_ == JobState::finished || state_ == JobState::failed || state_ == JobState::cancelled;
}

void Job::cancel() {
    // Leaves the token of an ended job alone, so isCancelRequested() keeps the value it had at the
    // end.
    if (hasEnded()) return;
    cancel_.cancel();
}

void Job::report(std::optional<double> fraction, std::chrono::milliseconds processed, const QString& status) {
    const JobProgress next{fraction, processed, status};
    if (next == progress_) return;
    progress_ = next;
    emit progressChanged();
}

void Job::reportStatus(const QString& status) { report(progress_.fraction, progress_.processed, status); }

QString Job::workFolder() {
    if (!workFolder_) {
        const QString base = temporaryFolder();
        auto folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("vorela_job_XXXXXX")));
        // The folder is stored only once it is valid: after a failure workFolder_ stays empty and
        // the next call tries again.
        if (!folder->isValid()) {
            throw std::runtime_error(
                QStringLiteral("No se pudo crear una carpeta temporal en %1: %2").arg(base, folder->errorString()).toStdString());
        }
        QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        workFolder_ = std::move(folder);
    }
    return workFolder_->path();
}

void Job::setState(JobState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

// The error is set and the folder removed before any signal goes out. Listeners can read error()
// at once, but results they need must have been moved out of the folder by the work itself.
void Job::end(JobState state, const QString& error) {
    error_ = error;
    workFolder_.reset();  // removes the folder and what the work left in it
    setState(state);
    emit ended();
}

QCoro::Task<JobState> Job::untilEnded(std::shared_ptr<Job> job) {
    // Awaiting a signal resumes through a queued call: only a signal emitted
    // once can be awaited safely, hence ended() rather than stateChanged().
    if (!job->hasEnded()) {
        auto ending = qCoro(job.get(), &Job::ended);
        co_await ending;
    }
    co_return job->state();
}

}  // namespace vorela
