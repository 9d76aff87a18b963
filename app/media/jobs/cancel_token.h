#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace vorela {

namespace detail {
// The shared state behind a CancelToken; lives on the UI thread.
class CancelState : public QObject {
    Q_OBJECT
public:
    bool cancelled = false;
signals:
    void fired();
};
}  // namespace detail

// A request to stop, shared by the one who may cancel (a job) and the work
// that listens (an FFmpeg run, a probe). Copies share the same state. A
// default-constructed token is never cancelled. Used on the UI thread only.
class CancelToken {
public:
    CancelToken() = default;
    // A token that cancel() can fire.
    static CancelToken create();

    // Fires the token once; later calls do nothing. No effect on a default token.
    void cancel() const;
    bool isCancelled() const;

    // Calls f once when the token fires (at once when it already has). The
    // call is dropped when context is destroyed first.
    void onCancel(QObject* context, std::function<void()> f) const;

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace vorela
