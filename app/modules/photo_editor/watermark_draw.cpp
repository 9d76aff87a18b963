#include "modules/photo_editor/watermark_draw.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace vorela {
namespace {

const QColor kSelectionCyan = QColor::fromRgbF(0.0f, 200 / 255.f, 1.0f, 0.95f);

QString fontFamily() {
    static std::once_flag loaded;
    static QString family = QStringLiteral("Roboto");
    std::call_once(loaded, [] {
        if (!QFontDatabase::families().contains(family))
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Black.ttf"));
    });
    return family;
}

// The element's text shapes, centred on the origin, computed once per draw.
struct TextShapes {
    QPainterPath darkOutline;
    QPainterPath lightOutline;
    QPainterPath fill;
    QRectF box;
};

TextShapes shapesFor(const QString& text, double size) {
    QFont font(fontFamily());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    TextShapes s;
    s.box = QRectF(-w / 2, -h / 2, w, h);
    s.fill.addText(QPointF(-w / 2, -h / 2 + metrics.ascent()), font, text);
    const double thin = std::max(1.0, 0.026 * size);
    const double thick = std::max(thin + 1, 0.042 * size);
    QPainterPathStroker stroker;
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setWidth(thick);
    s.darkOutline = stroker.createStroke(s.fill);
    stroker.setWidth(thin);
    s.lightOutline = stroker.createStroke(s.fill);
    return s;
}

void drawAt(QPainter& p, const QPointF& point, const TextShapes& s, const WatermarkElement& e,
            double opacity, bool selected) {
    p.save();
    p.translate(point);
    p.rotate(e.rotation * 180.0 / std::numbers::pi);
    p.fillPath(s.darkOutline, QColor::fromRgbF(0, 0, 0, float(std::min(0.7 * opacity, 0.68))));
    p.fillPath(s.lightOutline, QColor::fromRgbF(1, 1, 1, float(opacity)));
    if (!e.outlineOnly) {
        p.fillPath(s.fill.translated(0.7, 0.7), QColor::fromRgbF(0, 0, 0, float(0.22 * opacity)));
        p.fillPath(s.fill, QColor::fromRgbF(1, 1, 1, float(std::min(0.22 * opacity, 0.28))));
    }
    if (selected) {
        QPen pen(kSelectionCyan, 2.2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(s.box.adjusted(-10, -10, 10, 10), 12, 12);
    }
    p.restore();
}

}  // namespace

QString WatermarkDrawHelper::displayText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.trimmed().replace(lineBreak, QStringLiteral(" · "));
}

double WatermarkDrawHelper::fontSize(const WatermarkElement& e, const QRectF& rect) {
    return std::clamp(std::min(rect.width(), rect.height()) * e.sizeRatio, 8.0, 520.0);
}

void WatermarkDrawHelper::drawElement(QPainter& p, const QSizeF& canvasSize,
                                      const WatermarkElement& e, bool selected,
                                      std::optional<QRectF> imageRect) {
    const QString text = displayText(e.text);
    const QRectF rect = imageRect.value_or(QRectF(QPointF(0, 0), canvasSize));
    if (text.isEmpty() || !(rect.width() > 1) || !(rect.height() > 1)) return;
    const double size = fontSize(e, rect);
    const double opacity = std::clamp(e.opacity, 0.08, 0.95);
    const TextShapes shapes = shapesFor(text, size);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!e.repeated) {
        drawAt(p, QPointF(rect.left() + rect.width() * e.x, rect.top() + rect.height() * e.y),
               shapes, e, opacity, selected);
        p.restore();
        return;
    }
    p.setClipRect(rect, Qt::IntersectClip);
    const double stepX = rect.width() * std::clamp(e.spacing, 0.22, 0.82);
    const double stepY = rect.height() * std::clamp(0.62 * e.spacing, 0.14, 0.48);
    int row = 0;
    for (double y = rect.top() + (e.y - 0.5) * stepY - 4 * stepY; y < rect.bottom() + 4 * stepY;
         y += stepY, ++row) {
        const double shift = (row % 2 == 1) ? stepX / 2 : 0;
        for (double x = rect.left() + (e.x - 0.5) * stepX - 4 * stepX + shift;
             x < rect.right() + 4 * stepX; x += stepX)
            drawAt(p, QPointF(x, y), shapes, e, opacity, false);
    }
    p.restore();
}

}  // namespace vorela
