#include "media/watermark_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace vorela {
namespace {

// The text is laid out at this pixel size and its outline scaled to the
// mark's exact (fractional) size, so previews and renders agree.
constexpr double kLayoutPixels = 256.0;
constexpr double kLetterSpacing = 0.3;
constexpr double kShadowOffset = 0.7;

// Roboto is embedded as a resource; the application shell registers it, but
// renders off the UI thread, tests and the command-line tool may come first.
QString markFontFamily() {
    static std::once_flag loaded;
    static const QString family = QStringLiteral("Roboto");
    std::call_once(loaded, [] {
        if (!QFontDatabase::families().contains(family))
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Black.ttf"));
    });
    return family;
}

// The mark's shapes around its centre (the origin), made once per draw.
struct MarkShapes {
    QPainterPath fill;
    QPainterPath darkOutline;
    QPainterPath lightOutline;
    QRectF frame;  // what the selection frame surrounds
    // The fill's blurred shadow, drawn at shadowOrigin scaled by 1 / shadowScale.
    QImage shadow;
    QPointF shadowOrigin;
    double shadowScale = 1.0;
};

QPainterPath centredText(const QString& text, double fontSize, WatermarkCentring centring, QRectF& frame) {
    QFont font(markFontFamily());
    font.setPixelSize(int(kLayoutPixels));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing * kLayoutPixels / fontSize);
    QPainterPath path;
    path.addText(0, 0, font, text);  // baseline at y = 0
    const double scale = fontSize / kLayoutPixels;
    path = QTransform::fromScale(scale, scale).map(path);
    if (centring == WatermarkCentring::TextBox) {
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(text) * scale;
        const double h = metrics.height() * scale;
        path.translate(-w / 2, -h / 2 + metrics.ascent() * scale);
        frame = QRectF(-w / 2, -h / 2, w, h);
    } else {
        path.translate(-path.boundingRect().center());
        frame = path.boundingRect();
    }
    return path;
}

// The fill's shadow as a picture blurred once, at the painter's device
// resolution (deviceScale pixels per unit).
void makeShadow(MarkShapes& s, double blurRadius, double deviceScale) {
    const double sigma = blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
    const int margin = int(std::ceil(3 * sigma * deviceScale)) + 1;
    const QRectF bounds = s.fill.boundingRect().translated(kShadowOffset, kShadowOffset);
    const QSize size(int(std::ceil(bounds.width() * deviceScale)) + 2 * margin,
                     int(std::ceil(bounds.height() * deviceScale)) + 2 * margin);
    if (size.width() > 16384 || size.height() > 16384) return;
    QImage sprite(size, QImage::Format_ARGB32_Premultiplied);
    if (sprite.isNull()) return;
    sprite.fill(Qt::transparent);
    {
        QPainter p(&sprite);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(margin, margin);
        p.scale(deviceScale, deviceScale);
        p.translate(-bounds.topLeft());
        p.fillPath(s.fill.translated(kShadowOffset, kShadowOffset), Qt::black);
    }
    if (sigma > 0) {
        cv::Mat pixels(sprite.height(), sprite.width(), CV_8UC4, sprite.bits(), size_t(sprite.bytesPerLine()));
        cv::GaussianBlur(pixels, pixels, cv::Size(0, 0), sigma * deviceScale);
    }
    s.shadow = sprite;
    s.shadowScale = deviceScale;
    s.shadowOrigin = bounds.topLeft() - QPointF(margin, margin) / deviceScale;
}

MarkShapes shapesFor(const QString& text, double fontSize, const WatermarkElement& e, const WatermarkStyle& style,
                     double deviceScale) {
    MarkShapes s;
    s.fill = centredText(text, fontSize, style.centring, s.frame);
    const double thin = std::max(1.0, 0.026 * fontSize);
    const double thick = std::max(thin + 1, 0.042 * fontSize);
    QPainterPathStroker stroker;
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setWidth(thick);
    s.darkOutline = stroker.createStroke(s.fill);
    stroker.setWidth(thin);
    s.lightOutline = stroker.createStroke(s.fill);
    if (!e.outlineOnly && style.fillShadowStrength > 0) makeShadow(s, style.fillShadowBlur, deviceScale);
    return s;
}

QColor gray(int level, double alpha) { return QColor::fromRgbF(float(level), float(level), float(level), float(alpha)); }

void drawAt(QPainter& p, const QPointF& point, const MarkShapes& s, const WatermarkElement& e, double o,
            bool selected, const WatermarkStyle& style) {
    p.save();
    p.translate(point);
    p.rotate(e.rotation * 180.0 / std::numbers::pi);
    p.fillPath(s.darkOutline, gray(0, std::min(style.outlineShadowStrength * o, style.outlineShadowCap)));
    p.fillPath(s.lightOutline, gray(1, o));
    if (!e.outlineOnly) {
        if (!s.shadow.isNull()) {
            p.save();
            p.setOpacity(p.opacity() * std::clamp(style.fillShadowStrength * o, 0.0, 1.0));
            p.translate(s.shadowOrigin);
            p.scale(1 / s.shadowScale, 1 / s.shadowScale);
            p.drawImage(QPointF(0, 0), s.shadow);
            p.restore();
        }
        p.fillPath(s.fill, gray(1, std::min(style.fillStrength * o, style.fillCap)));
    }
    if (selected) {
        p.setPen(QPen(style.selectionColor, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(s.frame.adjusted(-10, -10, 10, 10), 12, 12);
    }
    p.restore();
}

}  // namespace

QString watermarkDisplayText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Cut before laying out: a text of millions of characters would take
    // gigabytes as a path. A line break is at most two characters, shown as three.
    QString shown = text.trimmed().left(2 * kWatermarkMaxTextLength).replace(lineBreak, QStringLiteral(" · "));
    if (shown.size() > kWatermarkMaxTextLength) {
        shown.truncate(kWatermarkMaxTextLength);
        if (shown.back().isHighSurrogate()) shown.chop(1);
        shown = shown.trimmed();
    }
    return shown;
}

double watermarkFontSize(const QSizeF& rectSize, double sizeRatio) {
    return std::clamp(std::min(rectSize.width(), rectSize.height()) * sizeRatio, 8.0, 520.0);
}

namespace {

// The element with every number drawable: finite, positions within -1..2
// (beyond, a mark is off the picture anyway, and tiling starts within reach).
WatermarkElement drawable(WatermarkElement e) {
    const WatermarkElement neutral;
    auto finiteOr = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    e.x = std::clamp(finiteOr(e.x, neutral.x), -1.0, 2.0);
    e.y = std::clamp(finiteOr(e.y, neutral.y), -1.0, 2.0);
    e.sizeRatio = finiteOr(e.sizeRatio, neutral.sizeRatio);
    e.rotation = std::fmod(finiteOr(e.rotation, 0.0), 2 * std::numbers::pi);
    e.opacity = finiteOr(e.opacity, neutral.opacity);
    e.spacing = finiteOr(e.spacing, neutral.spacing);
    return e;
}

// How many steps of `step` from `first` stay before `end`, at most `cap`.
int stepsBefore(double first, double end, double step, int cap) {
    if (!(step > 0) || !(end > first)) return 0;
    return int(std::min(double(cap), std::ceil((end - first) / step)));
}

}  // namespace

void paintWatermark(QPainter& p, const QRectF& rect, const WatermarkElement& element, bool selected,
                    const WatermarkStyle& style) {
    const WatermarkElement e = drawable(element);
    const QString text = watermarkDisplayText(e.text);
    if (text.isEmpty() || !(rect.width() > 1) || !(rect.height() > 1)) return;
    const double fontSize = watermarkFontSize(rect.size(), e.sizeRatio);
    const double o = std::clamp(e.opacity, style.opacityFloor, 0.95);
    const double deviceScale = std::clamp(std::sqrt(std::abs(p.deviceTransform().determinant())), 0.25, 4.0);
    const MarkShapes shapes = shapesFor(text, fontSize, e, style, deviceScale);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!e.repeated) {
        drawAt(p, QPointF(rect.left() + rect.width() * e.x, rect.top() + rect.height() * e.y), shapes, e, o,
               selected, style);
        p.restore();
        return;
    }
    p.setClipRect(rect, Qt::IntersectClip);
    const double stepX = rect.width() * std::clamp(e.spacing, 0.22, 0.82);
    const double stepY = rect.height() * std::clamp(0.62 * e.spacing, 0.14, 0.48);
    // Spacing is at least 0.22 of the width and 0.14 of the height, so a
    // tiling is some 15 × 18 copies; the caps only guard the arithmetic.
    constexpr int kMaxSteps = 64;
    const double firstY = rect.top() + (e.y - 0.5) * stepY - 4 * stepY;
    const double firstX = rect.left() + (e.x - 0.5) * stepX - 4 * stepX;
    const int rows = stepsBefore(firstY, rect.bottom() + 4 * stepY, stepY, kMaxSteps);
    const int columns = stepsBefore(firstX, rect.right() + 4 * stepX, stepX, kMaxSteps);
    for (int row = 0; row < rows; ++row) {
        const double shift = (row % 2 == 1) ? stepX / 2 : 0.0;
        for (int column = 0; column < columns; ++column)
            drawAt(p, QPointF(firstX + column * stepX + shift, firstY + row * stepY), shapes, e, o, false, style);
    }
    p.restore();
}

}  // namespace vorela
