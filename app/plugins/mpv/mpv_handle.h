#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <atomic>
#include <functional>
#include <mpv/client.h>

namespace vorela {

// One libmpv core owned by the UI thread. Options are applied before the
// core starts; events are drained on the thread that created the handle
// (mpv's wakeup callback only queues a call there). Property changes and
// commands from the UI thread are asynchronous so that a busy core never
// freezes the window.
class MpvHandle : public QObject {
    Q_OBJECT
public:
    using Options = QList<QPair<QByteArray, QByteArray>>;

    explicit MpvHandle(const Options& options, QObject* parent = nullptr);
    ~MpvHandle() override;

    // False when the core could not be created or started.
    bool isValid() const { return mpv_ != nullptr; }
    mpv_handle* raw() const { return mpv_; }

    // Called for every event, on the UI thread.
    void setEventHandler(std::function<void(const mpv_event&)> handler) {
        handler_ = std::move(handler);
    }

    void command(const QList<QByteArray>& arguments);
    void setFlag(const char* name, bool value);
    void setDouble(const char* name, double value);
    void setString(const char* name, const QByteArray& value);
    void observe(quint64 id, const char* name, mpv_format format);
    // A synchronous read; fallback when the property is unavailable.
    double getDouble(const char* name, double fallback) const;

private:
    void drainEvents();
    static void wakeup(void* context);

    mpv_handle* mpv_ = nullptr;
    std::function<void(const mpv_event&)> handler_;
    std::atomic<bool> drainQueued_{false};
};

// The text form of a number that mpv reads back exactly (C locale).
QByteArray mpvNumber(double value);

}  // namespace vorela
