#pragma once

#include <QFont>
#include <QStringList>

class QPainter;
class QPointF;

namespace vorela {

// Text wrapped at word boundaries into at most maxLines lines; when it does
// not fit, the last line ends in an ellipsis.
struct TextBlock {
    QStringList lines;
    QFont font;
    qreal lineHeight = 0;
    bool elided = false;

    qreal height() const { return lines.size() * lineHeight; }
};

TextBlock layoutTextBlock(const QString& text, const QFont& font, qreal width, int maxLines);

// Paints the lines from topLeft, each aligned within width (left, centre or
// right).
void paintTextBlock(QPainter& painter, const TextBlock& block, const QPointF& topLeft, qreal width,
                    Qt::Alignment alignment = Qt::AlignLeft);

// A font of Roboto at a pixel size and weight.
QFont robotoFont(int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace vorela
