/*
 * Builds a screen from a title bar, an icon and a wrapped note in one vertical layout, over a
 * gradient painted by the screen itself. The parts are children of the screen and go with it;
 * nothing changes after construction apart from what the title bar is told.
 */
#include "ui/kit/placeholder_screen.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/title_bar.h"

namespace vorela {

PlaceholderScreen::PlaceholderScreen(const QString& title, QWidget* parent)
    : Screen(parent), titleBar_(new TitleBar(title, this)) {
    setObjectName(QStringLiteral("placeholderScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 24);
    layout->addWidget(titleBar_);
    // This stretch of 1 against 2 at the end puts the note above the middle: of 300 spare pixels,
    // 100 go above and 200 below.
    layout->addStretch(1);
    auto* icon = new IconGlyph(QStringLiteral("construction"), 64, palette::color(palette::cyan, 0.85), this);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    auto* note = new QLabel(QStringLiteral("Esta sección estará disponible muy pronto."), this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, palette::color(palette::lavender));
    note->setPalette(pal);
    QFont f = note->font();
    f.setPixelSize(16);
    note->setFont(f);
    layout->addWidget(note);
    layout->addStretch(2);
}

// The title bar keeps the only copy, so a title changed there is seen here too.
QString PlaceholderScreen::title() const { return titleBar_->title(); }

void PlaceholderScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, palette::color(palette::surfaceNavy));
    g.setColorAt(1, palette::color(palette::night));
    p.fillRect(rect(), g);
}

}  // namespace vorela
