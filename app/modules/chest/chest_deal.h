#pragma once

#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "modules/live_kit/random_source.h"

namespace vorela {

// The reward every chest holds when a collection has none.
inline QString emptyChestReward() { return QStringLiteral("Sorpresa VORELA"); }

// Deals rewards into chestCount chests: the rewards are shuffled, chest i
// gets pool[i mod m] (fewer rewards than chests repeat in turn, more are cut
// to the first chestCount), and the dealt list is shuffled again. With no
// rewards every chest gets "Sorpresa VORELA".
QStringList dealRewards(const QStringList& rewards, int chestCount, live::RandomSource& random);
// The same deal replayed from its seed.
QStringList dealRewards(const QStringList& rewards, int chestCount, quint64 seed);

// The chest grid's arrangement in a W × H area ("wide" from 900 px).
struct ChestGridLayout {
    int columns = 1;
    int rows = 1;
    double marginX = 0;
    double marginY = 0;
    double spacing = 12;
    double aspect = 1;  // cell width / height, clamped to 0.78..1.45
    bool wide = false;

    // The cell of chest i, in area coordinates, sized by the aspect and
    // centred in its slot; the grid is centred.
    QRectF cell(int index, const QSizeF& area) const;
};

ChestGridLayout chestGridLayout(int chestCount, const QSizeF& area);

}  // namespace vorela
