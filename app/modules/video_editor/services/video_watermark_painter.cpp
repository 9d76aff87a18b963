#include "modules/video_editor/services/video_watermark_painter.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vorela {
namespace {

const QColor kAccent(0xFF, 0x2F, 0xAF);  // brand pink

// Roboto is embedded as a resource; the application shell registers it, but
// headless exports (tests, command-line tool) may reach here first.
QString watermarkFontFamily() {
    const QString family = QStringLiteral("Roboto");
    if (!QFontDatabase::families().contains(family)) {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Black.ttf"));
    }
    return family;
}

QPainterPath centredTextPath(const QString& text, double fontSize) {
    QFont font(watermarkFontFamily());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    // Pixel sizes are whole numbers; scale the path to the exact size.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const double scale = fontSize / font.pixelSize();
    QTransform t;
    t.scale(scale, scale);
    path = t.map(path);
    const QPointF centre = path.boundingRect().center();
    path.translate(-centre);
    return path;
}

void strokePath(QPainter& p, const QPainterPath& path, QColor color, double width) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(path, pen);
}

void drawMarkAt(QPainter& p, const QPointF& point, const QPainterPath& text, double fontSize, double opacity,
                const VideoWatermarkElement& element, bool showSelection) {
    const double w = std::max(1.0, 0.026 * fontSize);
    p.save();
    p.translate(point);
    p.rotate(element.rotation() * 180.0 / M_PI);
    strokePath(p, text, QColor::fromRgbF(0, 0, 0, static_cast<float>(std::min(0.72 * opacity, 0.7))),
               std::max(1 + w, 0.042 * fontSize));
    strokePath(p, text, QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity)), w);
    if (!element.outlineOnly()) {
        p.fillPath(text.translated(0.7, 0.7), QColor::fromRgbF(0, 0, 0, static_cast<float>(0.25 * opacity)));
        p.fillPath(text, QColor::fromRgbF(1, 1, 1, static_cast<float>(std::min(0.24 * opacity, 0.3))));
    }
    if (showSelection) {
        QPen frame(kAccent, 2.2);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(text.boundingRect().adjusted(-10, -10, 10, 10), 12, 12);
    }
    p.restore();
}

}  // namespace

double watermarkFontSize(const QSizeF& rectSize, double sizeRatio) {
    return std::clamp(std::min(rectSize.width(), rectSize.height()) * sizeRatio, 8.0, 520.0);
}

QString watermarkDisplayText(const QString& text) {
    QString shown = text.trimmed();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" · "));
    shown.replace(u'\n', QStringLiteral(" · "));
    shown.replace(u'\r', QStringLiteral(" · "));
    return shown;
}

bool hasVisibleWatermark(const QList<VideoWatermarkElement>& elements) {
    return std::any_of(elements.begin(), elements.end(),
                       [](const VideoWatermarkElement& e) { return !e.text().trimmed().isEmpty(); });
}

void drawElement(QPainter& canvas, const QSizeF& size, const VideoWatermarkElement& element, bool showSelection,
                 std::optional<QRectF> videoRect) {
    const QRectF rect = videoRect.value_or(QRectF(QPointF(0, 0), size));
    const QString text = watermarkDisplayText(element.text());
    if (text.isEmpty() || rect.width() <= 1 || rect.height() <= 1) return;

    const double fontSize = watermarkFontSize(rect.size(), element.sizeRatio());
    const double opacity = std::clamp(element.opacity(), 0.05, 0.95);
    const QPainterPath path = centredTextPath(text, fontSize);

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    if (!element.repeated()) {
        const QPointF point(rect.left() + rect.width() * element.x(), rect.top() + rect.height() * element.y());
        drawMarkAt(canvas, point, path, fontSize, opacity, element, showSelection);
    } else {
        canvas.setClipRect(rect, Qt::IntersectClip);
        const double cellW = rect.width() * std::clamp(element.spacing(), 0.22, 0.82);
        const double cellH = rect.height() * std::clamp(0.62 * element.spacing(), 0.14, 0.48);
        int row = 0;
        for (double y = rect.top() + (element.y() - 0.5) * cellH - 4 * cellH; y < rect.bottom() + 4 * cellH;
             y += cellH, ++row) {
            const double shift = (row % 2 == 1) ? cellW / 2 : 0.0;
            for (double x = rect.left() + (element.x() - 0.5) * cellW - 4 * cellW; x < rect.right() + 4 * cellW;
                 x += cellW) {
                drawMarkAt(canvas, QPointF(x + shift, y), path, fontSize, opacity, element, false);
            }
        }
    }
    canvas.restore();
}

void renderWatermarkOverlayPng(const QList<VideoWatermarkElement>& elements, const QString& path, const QSizeF& size) {
    const int width = std::clamp(static_cast<int>(std::lround(size.width())), 2, 4096);
    const int height = std::clamp(static_cast<int>(std::lround(size.height())), 2, 4096);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        for (const VideoWatermarkElement& element : elements)
            drawElement(painter, QSizeF(width, height), element, false);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("No se pudo crear la capa de marca de agua");
}

}  // namespace vorela
