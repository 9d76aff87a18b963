#pragma once

#include <QByteArray>
#include <QDir>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <exception>
#include <memory>
#include <optional>
#include <QCoro/QCoroTask>

#include "core/platform/services.h"

namespace vorela::test {

// Per-user folders inside one temporary folder.
class TempFolders : public Folders {
public:
    TempFolders() { root_.setAutoRemove(true); }
    QString root() const { return root_.path(); }
    QString sub(const QString& name) {
        const QString p = QDir(root_.path()).filePath(name);
        QDir().mkpath(p);
        return p;
    }
    QString temporaryDir() override { return sub(QStringLiteral("tmp")); }
    QString documentsDir() override { return sub(QStringLiteral("Documents")); }
    QString applicationSupportDir() override { return sub(QStringLiteral("support")); }
    QString userProfileDir() override { return root_.path(); }
    QString videosDir() override { return sub(QStringLiteral("Videos")); }
    QString picturesDir() override { return sub(QStringLiteral("Pictures")); }

private:
    QTemporaryDir root_;
};

// Collects log lines.
class RecordingLog : public DebugLog {
public:
    void write(const QString& line) override {
        QMutexLocker lock(&mutex_);
        lines_ << line;
    }
    QStringList lines() {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

private:
    QMutex mutex_;
    QStringList lines_;
};

// A clock that moves on by one millisecond and a bit at every reading, so
// names made one after another never clash.
class SteppingClock : public Clock {
public:
    QDateTime now() override { return QDateTime::fromMSecsSinceEpoch(microsecondsSinceEpoch() / 1000); }
    qint64 microsecondsSinceEpoch() override {
        QMutexLocker lock(&mutex_);
        micros_ += 1013;
        return micros_;
    }

private:
    QMutex mutex_;
    qint64 micros_ = 1'700'000'000'000'000;
};

// Registers fresh folders, log and clock (and an HTTP client when given) for
// one test and restores the defaults afterwards.
struct PhotoServicesScope {
    std::shared_ptr<TempFolders> folders = std::make_shared<TempFolders>();
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();

    explicit PhotoServicesScope(std::shared_ptr<HttpClient> http = nullptr) {
        Services s;
        s.folders = folders;
        s.debugLog = log;
        s.clock = clock;
        s.http = std::move(http);
        registerServices(std::move(s));
    }
    ~PhotoServicesScope() { registerServices({}); }
};

namespace detail {
template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::optional<T>& value, std::exception_ptr& error) {
    try {
        value = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}
inline QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::exception_ptr& error) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}
}  // namespace detail

// Waits for a task and rethrows its exception (QCoro::waitFor would wait
// forever on a task that throws).
template <class T>
T wait(QCoro::Task<T> task) {
    std::optional<T> value;
    std::exception_ptr error;
    QCoro::waitFor(detail::capture(std::move(task), value, error));
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

inline void wait(QCoro::Task<void> task) {
    std::exception_ptr error;
    QCoro::waitFor(detail::captureVoid(std::move(task), error));
    if (error) std::rethrow_exception(error);
}

}  // namespace vorela::test
