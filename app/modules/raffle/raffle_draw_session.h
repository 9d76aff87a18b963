#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vorela {

enum class RafflePhase { ready, eliminating, finalRound, finished };

// The state of one raffle draw on screen, without timers: the screen calls
// begin…() when a step starts, waits, and complete…() with the drawn index
// when it ends. Nothing here is stored.
class RaffleDrawSession {
public:
    explicit RaffleDrawSession(QStringList participants);

    const QStringList& participants() const { return participants_; }
    const QStringList& activeParticipants() const { return active_; }
    const QStringList& eliminated() const { return eliminated_; }  // newest first
    RafflePhase phase() const { return phase_; }
    bool isDrawing() const { return drawing_; }
    const std::optional<QString>& lastEliminated() const { return lastEliminated_; }
    const std::optional<QString>& winner() const { return winner_; }
    // Exactly two names in play and no winner yet.
    bool isFinalRound() const { return active_.size() == 2 && phase_ != RafflePhase::finished; }

    enum class Step { none, tooFew, elimination, finalDraw };
    // What the main button would start now (none while a step runs).
    Step nextStep() const;

    void beginElimination();
    // Removes the entry at index of the names in play (by position: of two
    // equal names only that entry goes).
    void completeElimination(int index);
    void beginFinalDraw();
    // index 0 or 1 of the two names left; it stays in play as the winner.
    void completeFinalDraw(int index);
    // All names back in their stored order.
    void reset();
    void closeWinner() { winner_.reset(); }

    QString mainButtonText() const;
    QString mainButtonGlyph() const;  // Material Icons name

private:
    QStringList participants_;
    QStringList active_;
    QStringList eliminated_;
    RafflePhase phase_ = RafflePhase::ready;
    bool drawing_ = false;
    std::optional<QString> lastEliminated_;
    std::optional<QString> winner_;
};

// A stable 32-bit hash of a text: FNV-1a over its UTF-8 bytes (unsigned), the
// same on every platform and run.
quint32 stableTextHash(const QString& text);
// The colour index (0..98) of the exit ball for a name ("0" when none).
int exitBallIndex(const std::optional<QString>& name);

}  // namespace vorela
