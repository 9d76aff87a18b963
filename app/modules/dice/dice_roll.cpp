/*
 * Holds a roll's state from begin() through repeated flicker() calls to finish(). The results are
 * settled in begin(): one number from the shared source becomes the seed, and a separate source
 * built from it draws the faces. The flicker draws from the shared source, so it cannot alter the
 * results, and diceFromSeed() can repeat them from the seed and count alone.
 */
#include "modules/dice/dice_roll.h"

#include <algorithm>

namespace vorela {

// bounded(n) is uniform over 0..n-1 without modulo bias.
int drawDieFace(live::RandomSource& random) { return int(random.bounded(DiceRoll::kFaces)) + 1; }

std::array<int, 2> diceFromSeed(quint64 seed, int count) {
    live::RandomSource source(seed);
    std::array<int, 2> faces{1, 1};
    for (int i = 0; i < std::clamp(count, 1, 2); ++i) faces[size_t(i)] = drawDieFace(source);
    return faces;
}

DiceRoll::DiceRoll(int count, live::RandomSource& random) : random_(&random), count_(std::clamp(count, 1, 2)) {}

bool DiceRoll::begin(const DiceThrow& diceThrow) {
    if (rolling_) return false;
    seed_ = random_->nextU64();
    const std::array<int, 2> drawn = diceFromSeed(seed_, count_);
    for (int i = 0; i < count_; ++i) values_[size_t(i)] = drawn[size_t(i)];
    for (int i = 0; i < count_; ++i) faces_[size_t(i)] = drawDieFace(*random_);
    throw_ = diceThrow;
    rolling_ = true;
    showResult_ = false;
    hasRolled_ = true;
    return true;
}

void DiceRoll::flicker() {
    if (!rolling_) return;
    for (int i = 0; i < count_; ++i) faces_[size_t(i)] = drawDieFace(*random_);
}

void DiceRoll::finish() {
    if (!rolling_) return;
    faces_ = values_;
    rolling_ = false;
    showResult_ = true;
}

int DiceRoll::sum() const {
    int total = 0;
    // With one die the second entry stays at its initial 1, so the loop must stop at count_.
    for (int i = 0; i < count_; ++i) total += values_[size_t(i)];
    return total;
}

QString DiceRoll::resultText() const {
    if (count_ == 1) return QString::number(values_[0]);
    return QStringLiteral("%1 + %2 = %3").arg(values_[0]).arg(values_[1]).arg(sum());
}

}  // namespace vorela
