/*
 * Shares one cancelled flag among the copies of a token and turns its first setting into a signal,
 * to which onCancel() ties its callbacks.
 */
#include "media/jobs/cancel_token.h"

namespace vorela {

CancelToken CancelToken::create() {
    CancelToken token;
    token.state_ = std::make_shared<detail::CancelState>();
    return token;
}

void CancelToken::cancel() const {
    if (!state_ || state_->cancelled) return;
    // Set before the signal, so a callback that asks isCancelled() sees true and a nested cancel()
    // returns early.
    state_->cancelled = true;
    emit state_->fired();
}

bool CancelToken::isCancelled() const { return state_ && state_->cancelled; }

void CancelToken::onCancel(QObject* context, std::function<void()> f) const {
    if (!state_ || !f) return;
    if (state_->cancelled) {
        f();
        return;
    }
    QObject::connect(state_.get(), &detail::CancelState::fired, context, std::move(f), Qt::SingleShotConnection);
}

}  // namespace vorela
