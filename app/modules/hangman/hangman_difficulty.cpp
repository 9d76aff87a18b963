/*
 * Supplies the fixed text, emoji and accent colour shown for each level, held in function-local
 * statics so that the returned references stay valid after the call.
 */
#include "modules/hangman/hangman_difficulty.h"

#include "core/theme/palette.h"

namespace vorela {

const HangmanDifficultyInfo& hangmanDifficultyInfo(HangmanDifficulty difficulty) {
    static const HangmanDifficultyInfo easy{QStringLiteral("Fácil"), QStringLiteral("Palabras simples para calentar el live"),
                                            QStringLiteral("🟢"), palette::cyan};
    static const HangmanDifficultyInfo medium{QStringLiteral("Medio"), QStringLiteral("Un reto equilibrado para la sala"),
                                            QStringLiteral("🟡"), palette::brandPink};
    static const HangmanDifficultyInfo hard{QStringLiteral("Difícil"), QStringLiteral("Palabras técnicas y poco comunes"),
                                            QStringLiteral("🔴"), palette::brightRed};
    switch (difficulty) {
    case HangmanDifficulty::easy: return easy;
    case HangmanDifficulty::medium: return medium;
    case HangmanDifficulty::hard: return hard;
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer; it
    // falls back to the easy record.
    return easy;
}

}  // namespace vorela
