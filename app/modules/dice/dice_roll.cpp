#include "modules/dice/dice_roll.h"

#include <algorithm>

namespace vorela {

// bounded(lowest, highest) never returns highest, so 7 makes 6 possible.
int drawDieFace(QRandomGenerator& random) { return static_cast<int>(random.bounded(1, DiceRoll::kFaces + 1)); }

DiceRoll::DiceRoll(int count, QRandomGenerator& random) : random_(&random), count_(std::clamp(count, 1, 2)) {}

bool DiceRoll::begin(const DiceThrow& diceThrow) {
    if (rolling_) return false;
    for (int i = 0; i < count_; ++i) values_[size_t(i)] = drawDieFace(*random_);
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
    for (int i = 0; i < count_; ++i) total += values_[size_t(i)];
    return total;
}

QString DiceRoll::resultText() const {
    if (count_ == 1) return QString::number(values_[0]);
    return QStringLiteral("%1 + %2 = %3").arg(values_[0]).arg(values_[1]).arg(sum());
}

}  // namespace vorela
