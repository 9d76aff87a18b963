#pragma once

#include <array>

#include <QString>

#include "modules/dice/dice_throw.h"
#include "modules/live_kit/random_source.h"

namespace vorela {

// A fair face 1..6.
int drawDieFace(live::RandomSource& random);

// The faces a roll of `count` dice (1 or 2) drawn from `seed` gives; the
// same seed always gives the same faces, so a logged throw can be replayed.
std::array<int, 2> diceFromSeed(quint64 seed, int count);

// The state of the dice of one play screen: what the last roll gave, what
// the dice show while they tumble, and where the roll stands.
class DiceRoll {
public:
    static constexpr int kFaces = 6;

    // count is 1 or 2 (anything else is clamped); random gives each roll
    // its seed and the flicker; it is not owned and must outlive the roll.
    DiceRoll(int count, live::RandomSource& random);

    int count() const { return count_; }
    // Results of the last roll (only the first count() entries are used).
    const std::array<int, 2>& values() const { return values_; }
    // Faces shown right now: random flicker while rolling, else the values.
    const std::array<int, 2>& faces() const { return faces_; }
    bool isRolling() const { return rolling_; }
    bool showResult() const { return showResult_; }
    bool hasRolled() const { return hasRolled_; }
    const DiceThrow& currentThrow() const { return throw_; }
    // The seed the last roll's results were drawn from (diceFromSeed).
    quint64 lastSeed() const { return seed_; }

    // Starts a roll: draws the results and fresh faces. Ignored (false)
    // while a roll is running.
    bool begin(const DiceThrow& diceThrow);
    // New random faces while rolling.
    void flicker();
    // Ends the roll: the dice show their results.
    void finish();

    int sum() const;
    // "4" for one die, "3 + 5 = 8" for two.
    QString resultText() const;

private:
    live::RandomSource* random_;
    int count_;
    quint64 seed_ = 0;
    std::array<int, 2> values_{1, 1};
    std::array<int, 2> faces_{1, 1};
    DiceThrow throw_;
    bool rolling_ = false;
    bool showResult_ = false;
    bool hasRolled_ = false;
};

}  // namespace vorela
