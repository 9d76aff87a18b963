#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/jobs/cancel_token.h"

namespace vorela {

// What a job tells about itself while it runs.
struct JobProgress {
    std::optional<double> fraction;          // 0..1 of the work; none while it cannot be told
    std::chrono::milliseconds processed{0};  // media time processed so far (FFmpeg work)
    QString status;                          // one short line for the user

    bool operator==(const JobProgress&) const = default;
};

enum class JobState { queued, running, finished, failed, cancelled };

// How a job is to be run.
struct JobOptions {
    QString title;               // shown to the user, e.g. "Exportar video"
    bool heavy = true;           // encodes, detection, big pictures: only a few run at once
    QObject* owner = nullptr;    // the screen that started it; none for the application's own work
    bool outlivesOwner = false;  // keeps running when its owner goes; otherwise it is cancelled then
};

// One piece of background work run by the JobRunner. The work receives its
// Job to report progress, to learn that it was cancelled (cancelToken(),
// handed on to every FFmpeg run) and to keep its files in a private folder
// that disappears when the job ends. All calls on the UI thread.
class Job : public QObject {
    Q_OBJECT
public:
    ~Job() override;

    const QString& title() const { return options_.title; }
    bool isHeavy() const { return options_.heavy; }
    bool outlivesOwner() const { return options_.outlivesOwner; }
    const JobProgress& progress() const { return progress_; }
    JobState state() const { return state_; }
    bool hasEnded() const;
    // Why the job failed (the work's error), empty otherwise.
    const QString& error() const { return error_; }

    // Asks the job to stop. A queued job never starts; a running one sees
    // its token fire (its FFmpeg runs are killed) and ends as cancelled.
    void cancel();
    bool isCancelRequested() const { return cancel_.isCancelled(); }
    const CancelToken& cancelToken() const { return cancel_; }

    // For the work: progress and status as it goes.
    void report(std::optional<double> fraction, std::chrono::milliseconds processed, const QString& status);
    void reportStatus(const QString& status);

    // For the work: a folder of its own (created on first use with a name
    // nobody can guess, readable by this user only) that is removed with
    // everything in it when the job ends, however it ends. Throws
    // std::runtime_error when it cannot be created.
    QString workFolder();

    // Waits until the job has ended and answers how.
    static QCoro::Task<JobState> untilEnded(std::shared_ptr<Job> job);

signals:
    void progressChanged();
    void stateChanged(vorela::JobState state);
    // Emitted once, when the job has ended (finished, failed or cancelled).
    void ended();

private:
    friend class JobRunner;
    explicit Job(JobOptions options);
    void setState(JobState state);
    void end(JobState state, const QString& error = {});

    JobOptions options_;
    QPointer<QObject> owner_;
    JobProgress progress_;
    JobState state_ = JobState::queued;
    QString error_;
    CancelToken cancel_ = CancelToken::create();
    std::unique_ptr<QTemporaryDir> workFolder_;
};

}  // namespace vorela
