/*
 * Assembles a violet InfoCard with a large icon, centred title lines and centred captions, and
 * returns it without a parent for the caller's layout to adopt.
 */
#include "ui/screens/info/hero_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/palette.h"

namespace vorela::info {

InfoCard* heroCard(const QStringList& titleLines, const QStringList& captionLines) {
    auto* card = new InfoCard(nullptr, InfoCard::Tone::Violet);
    QVBoxLayout* layout = card->content();
    // Replaces the smaller margins and the spacing of 10 that InfoCard's constructor set.
    layout->setContentsMargins(24, 28, 24, 26);
    layout->setSpacing(8);
    layout->addWidget(new IconBubble(glyph::diamond, palette::cyan, 84, card), 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    for (const QString& line : titleLines) {
        QLabel* title = titleLabel(line, card, 30);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
    }
    for (const QString& line : captionLines) {
        // Tests for null, not for empty: an empty but non-null string still gets a label of its
        // own.
        if (line.isNull()) {
            layout->addSpacing(4);
            layout->addWidget(new Rule(card, 0.14));
            layout->addSpacing(4);
            continue;
        }
        QLabel* caption = bodyLabel(line, card, 15);
        caption->setAlignment(Qt::AlignCenter);
        layout->addWidget(caption);
    }
    return card;
}

}  // namespace vorela::info
