#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>

// Shared drawing helpers of the asset generator.
namespace assetgen {

// Brand colours.
inline const QColor kPink(0xFF, 0x2F, 0xAF);
inline const QColor kCyan(0x00, 0xC8, 0xFF);
inline const QColor kViolet(0x7B, 0x2F, 0xFF);
inline const QColor kGold(0xFF, 0xD3, 0x6E);
inline const QColor kNight(0x07, 0x07, 0x1A);
inline const QColor kNavy(0x11, 0x14, 0x33);

QColor alpha(QColor c, double a);
QColor mix(const QColor& a, const QColor& b, double t);

QImage canvas(int w, int h, const QColor& fill = Qt::transparent);
bool save(const QImage& image, const QString& path);

// Draws `draw` on a transparent layer the size of the painter's device,
// blurs it by `sigma` and composes it over the painter.
void softLayer(QPainter& p, qreal sigma, const std::function<void(QPainter&)>& draw);

// A radial glow: colour at the centre fading to transparent at `radius`.
void radialGlow(QPainter& p, QPointF centre, qreal radius, const QColor& colour);

// A faceted brilliant-cut gem filling `box` (wider than tall works best).
struct GemColours {
    QColor light;
    QColor base;
    QColor dark;
};
void drawGem(QPainter& p, const QRectF& box, const GemColours& colours, bool sparkle = true);

// A four-pointed sparkle star.
void sparkle(QPainter& p, QPointF centre, qreal size, const QColor& colour);

// Scattered small stars over `area`, deterministic for `seed`.
void starField(QPainter& p, const QRectF& area, int count, quint32 seed, qreal maxAlpha);

// A treasure chest in `box` (lid closed or open; open may show a reward).
enum class ChestState { closed, openEmpty, openReward };
void drawChest(QPainter& p, const QRectF& box, ChestState state);

// Registers the bundled Roboto faces; returns the family name.
QString loadFonts();

// Pictures.
QImage makeFondo();
QImage makeSplash();
QImage makeLogo();
QImage makeDiamond(const GemColours& colours, const QColor& glow);
QImage makeWheelFrame();
QImage makeRaffleMachine();
QImage makeChest(ChestState state);
QImage makeDiceTable();
QImage makeIconRuleta();
QImage makeIconRifa();
QImage makeIconDados();
QImage makeIconAhorcado();
QImage makeIconTempo();
QImage makeIconBahul();

// The looping background track; returns false when FFmpeg failed.
bool makeMusic(const QString& path);
// The short bell played when a countdown ends.
bool makeTimerEndSound(const QString& path);

}  // namespace assetgen
