#include "modules/dice/dice_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorela {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kOneDieSize = 106.0;
constexpr double kTwoDiceSize = 94.0;
// The table picture is 1.38 times as tall as wide and is contained in the
// table rectangle; its felt lies inside a padded rim (fractions of the
// picture).
constexpr double kPictureAspect = 773.0 / 560.0;
constexpr double kFeltInsetX = 0.1;
constexpr double kFeltInsetY = 0.065;

struct Motion {
    double x = 0.0;
    double y = 0.0;
    double rotation = 0.0;
    double squash = 0.0;
    double sizeFactor = 1.0;
    double wobble = 0.0;  // w, the sideways wobble that also lifts the dice apart
};

}  // namespace

QRectF diceTableRect(const QRectF& area) {
    const double w = std::min(0.92 * area.width(), 390.0);
    const double h = std::min(1.38 * w, 0.66 * area.height());
    return {area.left() + (area.width() - w) / 2.0, area.top() + 0.25 * area.height(), w, h};
}

std::vector<PositionedDie> placeDice(int count, const DiceThrow& t, const QRectF& table, double p, bool rolling) {
    const double tw = table.width();
    const double th = table.height();
    const QPointF c(table.center().x(), table.top() + 0.54 * th);

    double sx = std::clamp(0.62 * t.throwX, -0.27 * tw, 0.27 * tw);
    double sy = std::clamp(0.62 * t.throwY, -0.25 * th, 0.2 * th);
    const double restFactor = th > 0 ? 0.72 + 0.38 * std::clamp((sy + 0.25 * th) / (0.45 * th), 0.0, 1.0) : 1.0;
    const double restRotation = restsUnrotated(t) ? 0.0 : 0.0032 * (t.throwX + t.throwY);

    // Strong throws on a small table would leave a die (the outer one of
    // two) on the rim or beside the table: the rest point and the spread of
    // the pair are held so every turned die lies on the felt.
    const double restSize = (count <= 1 ? kOneDieSize : kTwoDiceSize) * restFactor;
    // Half the width of a die's turned outline; the second of two dice is a
    // little smaller and turned the other way by 0.94 of the first's turn.
    const auto halfOutline = [](double size, double turn) {
        return size / 2 * (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
    };
    double reach = halfOutline(restSize, restRotation);
    if (count > 1) reach = std::max(reach, halfOutline(0.98 * restSize, 0.94 * restRotation));
    const double pictureW = std::min(tw, th / kPictureAspect);
    const double pictureH = std::min(th, tw * kPictureAspect);
    const double pictureTop = table.top() + (th - pictureH) / 2;
    const double feltHalfW = (0.5 - kFeltInsetX) * pictureW;
    double spread = count <= 1 ? 0.0
                               : 76.0 - 26.0 * (th > 0 ? std::clamp((sy + 0.2 * th) / (0.42 * th), 0.0, 1.0) : 0.0);
    spread = std::min(spread, std::max(0.0, feltHalfW - reach));
    const double xRoom = std::max(0.0, feltHalfW - reach - spread);
    sx = std::clamp(sx, -xRoom, xRoom);
    const double above = c.y() - (pictureTop + kFeltInsetY * pictureH) - reach;         // room up to the felt's top
    const double below = (pictureTop + (1 - kFeltInsetY) * pictureH) - c.y() - reach;   // and down to its bottom
    sy = above >= -below ? std::clamp(sy, -above, below) : (below - above) / 2;

    if (!rolling) p = 1.0;
    p = std::clamp(p, 0.0, 1.0);
    const double q = 1.0 - p;

    Motion m;
    if (rolling) {
        m.wobble = std::sin(11 * kPi * p) * q * 14;
        m.x = -0.3 * t.throwX + (sx + 0.3 * t.throwX) * p;
        m.y = -0.28 * t.throwY + (sy + 0.28 * t.throwY) * p - std::sin(5.4 * kPi * p) * q * 24 * t.power;
        m.rotation = (6.2 + 2.4 * t.power) * kPi * p + 0.026 * m.wobble;
        m.squash = std::sin(8 * kPi * p) * q * 0.055;
        m.sizeFactor = 1.08 + (restFactor - 1.08) * p + 0.08 * std::sin(kPi * p);
    } else {
        m.x = sx;
        m.y = sy;
        m.rotation = restRotation;
        m.sizeFactor = restFactor;
    }

    std::vector<PositionedDie> dice;
    if (count <= 1) {
        PositionedDie die;
        die.centre = c + QPointF(m.x + std::sin(2.4 * kPi * p) * q * 4.5, m.y);
        die.sizeFactor = m.sizeFactor;
        die.size = kOneDieSize * m.sizeFactor;
        die.rotation = m.rotation;
        die.squash = m.squash;
        dice.push_back(die);
        return dice;
    }

    const double swing = std::sin(3.1 * kPi * p) * q * 30 - std::sin(1.7 * kPi * p) * q * 18;
    PositionedDie first;
    first.centre = c + QPointF(m.x - spread + swing, m.y + 0.34 * m.wobble);
    first.sizeFactor = m.sizeFactor;
    first.size = kTwoDiceSize * m.sizeFactor;
    first.rotation = m.rotation;
    first.squash = m.squash;
    PositionedDie second;
    second.centre = c + QPointF(m.x + spread - swing, m.y - 0.3 * m.wobble);
    second.sizeFactor = m.sizeFactor;
    second.size = 0.98 * first.size;
    second.rotation = -0.94 * first.rotation;
    second.squash = -first.squash;
    dice.push_back(first);
    dice.push_back(second);
    return dice;
}

}  // namespace vorela
