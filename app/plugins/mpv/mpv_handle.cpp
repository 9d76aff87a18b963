/*
 * Wraps one mpv core: it creates and configures it, sends it commands and property changes, and
 * passes its events to a handler. mpv's wakeup callback queues drainEvents() on this object's
 * thread, which empties the event queue there. If creation or start-up fails, mpv_ stays null and
 * the sending methods do nothing.
 */
#include "plugins/mpv/mpv_handle.h"

#include <QPointer>
#include <clocale>
#include <vector>

#include "core/platform/debug_log.h"

namespace vorela {

// Fixed notation with six decimals and no regard to the locale: 1.5 becomes "1.500000".
QByteArray mpvNumber(double value) { return QByteArray::number(value, 'f', 6); }

MpvHandle::MpvHandle(const Options& options, QObject* parent) : QObject(parent) {
    // libmpv refuses to start unless numbers are formatted the C way; the
    // application object set the user's locale at start-up.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (!mpv_) {
        debugLog(QStringLiteral("Media player error: libmpv could not be created"));
        return;
    }
    for (const auto& [name, value] : options) {
        const int err = mpv_set_option_string(mpv_, name.constData(), value.constData());
        // A rejected option is logged and skipped; the core still starts without it.
        if (err < 0)
            debugLog(QStringLiteral("Media player error: option %1=%2: %3")
                         .arg(QString::fromUtf8(name), QString::fromUtf8(value),
                              QString::fromUtf8(mpv_error_string(err))));
    }
    const int err = mpv_initialize(mpv_);
    if (err < 0) {
        debugLog(QStringLiteral("Media player error: %1").arg(QString::fromUtf8(mpv_error_string(err))));
        mpv_terminate_destroy(mpv_);
        // Null marks the handle as invalid and keeps the destructor from destroying the core a
        // second time.
        mpv_ = nullptr;
        return;
    }
    mpv_set_wakeup_callback(mpv_, &MpvHandle::wakeup, this);
}

MpvHandle::~MpvHandle() {
    if (!mpv_) return;
    // After this returns mpv no longer calls wakeup(); calls already queued
    // for this object are dropped with it.
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
}

void MpvHandle::wakeup(void* context) {
    auto* self = static_cast<MpvHandle*>(context);
    // Only the first wakeup since the last drain queues a call; later ones find the flag set, and
    // that one drain covers their events too.
    if (!self->drainQueued_.exchange(true))
        QMetaObject::invokeMethod(self, &MpvHandle::drainEvents, Qt::QueuedConnection);
}

void MpvHandle::drainEvents() {
    // Cleared before the loop: a wakeup that arrives during draining then queues another pass, and
    // no event is left waiting.
    drainQueued_ = false;
    QPointer<MpvHandle> alive(this);
    // alive is tested first, so mpv_ is not read once a handler has destroyed this object.
    while (alive && mpv_) {
        // A timeout of 0 returns at once. The event stays valid only until the next call, so
        // handlers must copy what they want to keep.
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (handler_) handler_(*event);  // may destroy this object
    }
}

void MpvHandle::command(const QList<QByteArray>& arguments) {
    if (!mpv_) return;
    std::vector<const char*> argv;
    for (const QByteArray& a : arguments) argv.push_back(a.constData());
    // mpv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    mpv_command_async(mpv_, 0, argv.data());
}

void MpvHandle::setFlag(const char* name, bool value) {
    if (!mpv_) return;
    int flag = value ? 1 : 0;
    // mpv copies the value during the call, so the address of a local is enough.
    mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvHandle::setDouble(const char* name, double value) {
    if (!mpv_) return;
    mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvHandle::setString(const char* name, const QByteArray& value) {
    if (!mpv_) return;
    const char* text = value.constData();
    mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_STRING, &text);
}

void MpvHandle::observe(quint64 id, const char* name, mpv_format format) {
    if (mpv_) mpv_observe_property(mpv_, id, name, format);
}

double MpvHandle::getDouble(const char* name, double fallback) const {
    double value = 0;
    if (!mpv_ || mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &value) < 0) return fallback;
    return value;
}

}  // namespace vorela
