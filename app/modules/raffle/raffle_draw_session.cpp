/*
 * Keeps the state of one elimination raffle. Each begin call marks a draw as running and clears
 * the previous result, and the matching complete call applies the drawn index and sets the next
 * phase. The original list is kept apart from the names in play, which is what lets reset restore
 * it.
 */
#include "modules/raffle/raffle_draw_session.h"

namespace vorela {

// active_ copies the member, not the moved-from parameter; this relies on participants_ being
// declared first.
RaffleDrawSession::RaffleDrawSession(QStringList participants)
    : participants_(std::move(participants)), active_(participants_) {}

RaffleDrawSession::Step RaffleDrawSession::nextStep() const {
    if (drawing_) return Step::none;
    // One name left is too few as well, since the last draw is made between two.
    if (active_.size() <= 1) return Step::tooFew;
    return active_.size() == 2 ? Step::finalDraw : Step::elimination;
}

void RaffleDrawSession::beginElimination() {
    drawing_ = true;
    phase_ = RafflePhase::eliminating;
    lastEliminated_.reset();
    winner_.reset();
}

void RaffleDrawSession::completeElimination(int index) {
    if (index < 0 || index >= active_.size()) return;
    const QString removed = active_.takeAt(index);
    lastEliminated_ = removed;
    eliminated_.prepend(removed);
    drawing_ = false;
    // Checked after the removal: going from 3 names to 2 enters the final round, from 4 to 3
    // returns to ready.
    phase_ = active_.size() == 2 ? RafflePhase::finalRound : RafflePhase::ready;
}

void RaffleDrawSession::beginFinalDraw() {
    drawing_ = true;
    phase_ = RafflePhase::finalRound;
    lastEliminated_.reset();
    winner_.reset();
}

void RaffleDrawSession::completeFinalDraw(int index) {
    if (index < 0 || index >= active_.size()) return;
    // The winner is copied, not taken out, so both finalists remain in active_.
    winner_ = active_.at(index);
    drawing_ = false;
    phase_ = RafflePhase::finished;
}

void RaffleDrawSession::reset() {
    active_ = participants_;
    eliminated_.clear();
    phase_ = RafflePhase::ready;
    drawing_ = false;
    lastEliminated_.reset();
    winner_.reset();
}

QString RaffleDrawSession::mainButtonText() const {
    if (drawing_ && phase_ == RafflePhase::finalRound) return QStringLiteral("Último sorteo...");
    if (drawing_) return QStringLiteral("Eliminando...");
    // Must precede the size check, because two names are still in play after the final draw.
    if (phase_ == RafflePhase::finished) return QStringLiteral("Reiniciar Rifa");
    if (active_.size() == 2) return QStringLiteral("Sorteo Final");
    return QStringLiteral("Eliminar Participante");
}

QString RaffleDrawSession::mainButtonGlyph() const {
    if (phase_ == RafflePhase::finished) return QStringLiteral("restart_alt");
    if (active_.size() == 2) return QStringLiteral("emoji_events");
    return QStringLiteral("bolt");
}

quint32 stableTextHash(const QString& text) {
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast avoids sign extension where char is signed, which would alter the upper bits
        // for non-ASCII text.
        hash ^= quint8(byte);
        // Unsigned multiplication wraps modulo 2^32, as the hash requires.
        hash *= 16777619u;
    }
    return hash;
}

int exitBallIndex(const std::optional<QString>& name) {
    return int(stableTextHash(name.value_or(QStringLiteral("0"))) % 99u);
}

}  // namespace vorela
