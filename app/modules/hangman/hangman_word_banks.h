#pragma once

#include <QStringList>

#include "modules/hangman/hangman_difficulty.h"

namespace vorela {

// The built-in words of a level: capitals, no accents except Ñ, only
// letters of the hangman alphabet.
const QStringList& hangmanWordBank(HangmanDifficulty difficulty);

}  // namespace vorela
