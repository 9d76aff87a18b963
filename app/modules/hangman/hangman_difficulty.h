#pragma once

#include <QRgb>
#include <QString>

namespace vorela {

// The three levels of the hangman game. The level only decides which word
// bank the secret word is drawn from.
enum class HangmanDifficulty { easy, medium, hard };

struct HangmanDifficultyInfo {
    QString label;        // "Fácil"
    QString description;  // shown under the label on its card
    QString emoji;
    QRgb accent;
};

const HangmanDifficultyInfo& hangmanDifficultyInfo(HangmanDifficulty difficulty);

// The levels in the order the difficulty screen lists them.
inline constexpr HangmanDifficulty kHangmanDifficulties[] = {HangmanDifficulty::easy, HangmanDifficulty::medium,
                                                             HangmanDifficulty::hard};

}  // namespace vorela
