/*
 * Deals a collection's rewards over its chests and places those chests in a grid. A deal draws
 * from the caller's random source, so the order of the two shuffles decides the result, and the
 * seeded overload starts a fresh source to replay one. chestGridLayout chooses columns, margins
 * and a clamped aspect for an area; cell() then turns an index into a rectangle and must be given
 * that same area.
 */
#include "modules/chest/chest_deal.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace vorela {

QStringList dealRewards(const QStringList& rewards, int chestCount, live::RandomSource& random) {
    const int n = qMax(0, chestCount);
    QStringList dealt;
    if (rewards.isEmpty()) {
        for (int i = 0; i < n; ++i) dealt << emptyChestReward();
        return dealt;
    }
    QStringList pool = rewards;
    random.shuffle(pool);
    // With 2 rewards and 5 chests the index runs 0, 1, 0, 1, 0: one reward lands three times, the
    // other twice.
    for (int i = 0; i < n; ++i) dealt << pool[i % pool.size()];
    // Without this second shuffle, repeated rewards would sit at regular distances.
    random.shuffle(dealt);
    return dealt;
}

QStringList dealRewards(const QStringList& rewards, int chestCount, quint64 seed) {
    live::RandomSource random(seed);
    return dealRewards(rewards, chestCount, random);
}

ChestGridLayout chestGridLayout(int chestCount, const QSizeF& area) {
    ChestGridLayout g;
    const int n = std::clamp(chestCount, 1, 9);
    g.wide = area.width() >= 900;
    if (g.wide) g.columns = n <= 4 ? n : n <= 8 ? 4 : 5;
    else g.columns = n <= 2 ? n : 3;
    // Division rounded up: 7 chests in 4 columns give (7 + 3) / 4 = 2 rows.
    g.rows = (n + g.columns - 1) / g.columns;
    g.marginX = g.wide ? 28 : 4;
    g.marginY = g.wide ? 12 : 20;
    const double cellW = (area.width() - 2 * g.marginX - (g.columns - 1) * g.spacing) / g.columns;
    const double cellH = (area.height() - 2 * g.marginY - (g.rows - 1) * g.spacing) / g.rows;
    // An area too small for its margins and gaps gets a square aspect instead of a negative one.
    g.aspect = cellH > 0 && cellW > 0 ? std::clamp(cellW / cellH, 0.78, 1.45) : 1.0;
    return g;
}

QRectF ChestGridLayout::cell(int index, const QSizeF& area) const {
    const double slotW = (area.width() - 2 * marginX - (columns - 1) * spacing) / columns;
    const double slotH = (area.height() - 2 * marginY - (rows - 1) * spacing) / rows;
    // The cells keep the clamped aspect: as wide as the slot, as tall as the
    // aspect says, shrunk to fit when that would overflow.
    double w = qMax(0.0, slotW), h = aspect > 0 ? w / aspect : w;
    if (h > slotH && slotH > 0) {
        h = slotH;
        w = h * aspect;
    }
    const double gridW = columns * w + (columns - 1) * spacing;
    const double gridH = rows * h + (rows - 1) * spacing;
    const double left = (area.width() - gridW) / 2, top = (area.height() - gridH) / 2;
    const int row = index / columns, column = index % columns;
    return QRectF(left + column * (w + spacing), top + row * (h + spacing), w, h);
}

}  // namespace vorela
