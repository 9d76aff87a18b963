#pragma once

#include <array>

#include <QRandomGenerator>
#include <QString>

#include "modules/dice/dice_throw.h"

namespace vorela {

// A fair face 1..6.
int drawDieFace(QRandomGenerator& random);

// The state of the dice of one play screen: what the last roll gave, what
// the dice show while they tumble, and where the roll stands.
class DiceRoll {
public:
    static constexpr int kFaces = 6;

    // count is 1 or 2 (anything else is clamped); random is not owned and
    // must outlive the roll.
    DiceRoll(int count, QRandomGenerator& random);

    int count() const { return count_; }
    // Results of the last roll (only the first count() entries are used).
    const std::array<int, 2>& values() const { return values_; }
    // Faces shown right now: random flicker while rolling, else the values.
    const std::array<int, 2>& faces() const { return faces_; }
    bool isRolling() const { return rolling_; }
    bool showResult() const { return showResult_; }
    bool hasRolled() const { return hasRolled_; }
    const DiceThrow& currentThrow() const { return throw_; }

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
    QRandomGenerator* random_;
    int count_;
    std::array<int, 2> values_{1, 1};
    std::array<int, 2> faces_{1, 1};
    DiceThrow throw_;
    bool rolling_ = false;
    bool showResult_ = false;
    bool hasRolled_ = false;
};

}  // namespace vorela
