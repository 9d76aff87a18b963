#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "media/jobs/job_runner.h"
#include "media/photo_error.h"

namespace vorela {

// Thrown inside a photo job's work when it has seen the cancel request.
struct PhotoJobCancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

// What the work of a photo job holds on its worker thread: whether the job
// was cancelled, and a way to report progress to the job on the UI thread.
// Thread-safe.
class PhotoJobControl {
public:
    using Reporter = std::function<void(double fraction, const QString& status)>;

    bool cancelled() const { return cancelled_.load(); }
    // Ends the work at a safe point once the job is cancelled.
    void checkpoint() const {
        if (cancelled()) throw PhotoJobCancelled();
    }
    // fraction 0..1 of the work; status "" keeps the job's current line.
    void progress(double fraction, const QString& status = {}) const {
        std::lock_guard lock(mutex_);
        if (reporter_) reporter_(fraction, status);
    }

    void cancel() { cancelled_.store(true); }
    void setReporter(Reporter reporter) {
        std::lock_guard lock(mutex_);
        reporter_ = std::move(reporter);
    }

private:
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    Reporter reporter_;
};

// How a photo job ended: its value, or why there is none.
template <class T>
struct PhotoJobOutcome {
    std::optional<T> value;
    bool cancelled = false;
    QString error;  // the work's error, already in words for the user where it can be
};

// Runs work on a worker thread as a job of the application's runner
// (progress, cancel, the runner's limits on heavy work) and waits for it
// without blocking the UI thread. started, when given, receives the job as
// soon as it exists (to show its progress or to cancel it). A cancelled job
// ends at the work's next checkpoint; its result, if any, is dropped.
template <class T>
QCoro::Task<PhotoJobOutcome<T>> runPhotoJob(JobOptions options, std::function<T(PhotoJobControl&)> work,
                                            std::function<void(const std::shared_ptr<Job>&)> started = {}) {
    using Outcome = PhotoJobOutcome<T>;
    std::function<QCoro::Task<Outcome>(Job&)> inJob = [work = std::move(work)](Job& job) -> QCoro::Task<Outcome> {
        auto control = std::make_shared<PhotoJobControl>();
        job.cancelToken().onCancel(&job, [control] { control->cancel(); });
        QPointer<Job> reportTo(&job);
        control->setReporter([reportTo](double fraction, const QString& status) {
            QMetaObject::invokeMethod(
                reportTo.data(),
                [reportTo, fraction, status] {
                    if (!reportTo) return;
                    reportTo->report(fraction, std::chrono::milliseconds(0),
                                     status.isEmpty() ? reportTo->progress().status : status);
                },
                Qt::QueuedConnection);
        });
        auto running = QtConcurrent::run(jobRunner().threads(), [control, work]() -> Outcome {
            Outcome out;
            try {
                out.value = work(*control);
            } catch (const PhotoJobCancelled&) {
                out.cancelled = true;
            } catch (const std::exception& e) {
                out.error = exceptionText(e);
            } catch (...) {
                out.error = QStringLiteral("Error desconocido");
            }
            if (control->cancelled()) {
                out.cancelled = true;
                out.value.reset();
            }
            return out;
        });
        Outcome out = co_await running;
        control->setReporter({});
        // A cancel that came after the work's last checkpoint still drops
        // its result: the user asked for nothing to change.
        if (job.isCancelRequested()) {
            out.cancelled = true;
            out.value.reset();
        }
        co_return out;
    };
    auto waiting = runJob<Outcome>(jobRunner(), std::move(options), std::move(inJob), std::move(started));
    const std::optional<Outcome> ended = co_await waiting;
    if (!ended) {
        Outcome never;
        never.cancelled = true;  // cancelled while it waited its turn
        co_return never;
    }
    co_return *ended;
}

}  // namespace vorela
