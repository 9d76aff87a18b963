/*
 * Separates measuring text from painting it. Layout breaks a string into lines with QTextLayout
 * and stores them with their font and line height, so a caller can read the block's height before
 * painting. Painting then only steps down the stored lines, without wrapping again.
 */
#include "ui/kit/text_block.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "ui/theme/app_theme.h"

namespace vorela {

TextBlock layoutTextBlock(const QString& text, const QFont& font, qreal width, int maxLines) {
    TextBlock block;
    block.font = font;
    const QFontMetricsF metrics(font);
    block.lineHeight = metrics.lineSpacing();
    // Even an empty block carries its font and line height; its height() is 0.
    if (text.isEmpty() || width <= 0 || maxLines <= 0) return block;

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the line knows how many characters it holds.
        line.setLineWidth(width);
        // With maxLines 3 this is true once two lines are stored.
        if (block.lines.size() == maxLines - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString rest = text.mid(line.textStart()).simplified();
            // The rest may hold line breaks, which simplified() above turned into spaces so that
            // it fits on one line; elidedText() returns it unchanged if it is narrow enough.
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            block.elided = shown != rest;
            block.lines << shown;
            break;
        }
        block.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return block;
}

void paintTextBlock(QPainter& painter, const TextBlock& block, const QPointF& topLeft, qreal width,
                    Qt::Alignment alignment) {
    painter.save();
    painter.setFont(block.font);
    // Vertical flags are dropped, as each line is centred in its own row.
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    qreal y = topLeft.y();
    for (const QString& line : block.lines) {
        painter.drawText(QRectF(topLeft.x(), y, width, block.lineHeight), int(h | Qt::AlignVCenter), line);
        y += block.lineHeight;
    }
    painter.restore();
}

QFont robotoFont(int pixelSize, QFont::Weight weight) {
    QFont font(QString::fromLatin1(kRobotoFamily));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace vorela
