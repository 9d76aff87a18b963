#include "ui/screens/home/desktop_home.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/decor/category_card.h"
#include "ui/decor/home_header.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/side_panel.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"
#include "ui/screens/home/category_card_wrap.h"
#include "ui/screens/home/home_tip_slot.h"
#include "ui/screens/home/side_action.h"

namespace vorela {

// ---- DesktopSidebar -------------------------------------------------------

DesktopSidebar::DesktopSidebar(QWidget* parent) : QWidget(parent), header_(new HomeHeader(this)) {
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 6, 18, 18);
    layout->setSpacing(10);
    layout->addWidget(header_);

    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 4, 0, 4);
    listLayout->setSpacing(10);
    struct Entry {
        const char* icon;
        QString title;
        QString subtitle;
        HomeDestination destination;
    };
    const Entry entries[] = {
        {"menu_book", QStringLiteral("Instrucciones"), QStringLiteral("Guía rápida de uso"), HomeDestination::Instructions},
        {"support_agent", QStringLiteral("Contacto"), QStringLiteral("Soporte de Zorvic Systems"), HomeDestination::Contact},
        {"info", QStringLiteral("Acerca de"), QStringLiteral("Información de VORELA"), HomeDestination::About},
        {"groups", QStringLiteral("Créditos"), QStringLiteral("Personas y tecnología"), HomeDestination::Credits},
    };
    for (const Entry& entry : entries) {
        auto* action = new SideAction(QString::fromLatin1(entry.icon), entry.title, entry.subtitle, list);
        const HomeDestination destination = entry.destination;
        connect(action, &SideAction::clicked, this, [this, destination] { emit openRequested(destination); });
        listLayout->addWidget(action);
    }
    listLayout->addStretch(1);
    layout->addWidget(makeTransparentScrollArea(list, this), 1);

    auto* version = makeTextLabel(QStringLiteral("VORELA ") + QStringLiteral(VORELA_VERSION_TEXT),
                                  robotoFont(12, QFont::Bold), palette::color(palette::lavender, 0.75), this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
}

void DesktopSidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSidePanel(p, rect());
}

// ---- DesktopBadge ---------------------------------------------------------

DesktopBadge::DesktopBadge(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setAccessibleName(text);
    setFixedSize(sizeHint());
}

QSize DesktopBadge::sizeHint() const {
    QFont f = robotoFont(12, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return {int(QFontMetricsF(f).horizontalAdvance(text_)) + 16 + 20 + 8 + 16, 34};
}

void DesktopBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette::color(palette::cyan, 0.45), 1));
    p.setBrush(palette::color(palette::cyan, 0.10));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    paintMaterialIcon(p, QRectF(14, (height() - 18) / 2.0, 18, 18), QStringLiteral("desktop_windows"),
                      palette::color(palette::cyan));
    QFont f = robotoFont(12, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(14 + 18 + 8, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

// ---- DesktopWorkspace -----------------------------------------------------

DesktopWorkspace::DesktopWorkspace(QWidget* parent) : QWidget(parent), cards_(new CategoryCardWrap(true)) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = CategoryCardWrap::kGlowRoom;
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    column->addStretch(1);  // the block sits centred when there is room

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(side, 12, side, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    QFont titleFont = robotoFont(32, QFont::Black);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    titles->addWidget(makeTextLabel(QStringLiteral("DASHBOARD"), titleFont, Qt::white, content));
    titles->addWidget(makeTextLabel(QStringLiteral("Selecciona una herramienta para comenzar."), robotoFont(15),
                                    palette::color(palette::lavender), content));
    heading->addLayout(titles, 1);
    heading->addWidget(new DesktopBadge(QStringLiteral("WINDOWS"), content), 0, Qt::AlignTop | Qt::AlignRight);
    column->addLayout(heading);
    column->addSpacing(8);

    struct Entry {
        const char* icon;
        QString title;
        QString description;
        QString badge;
        HomeDestination destination;
    };
    const Entry entries[] = {
        {"photo_library", QStringLiteral("Editor de Fotos"),
         QStringLiteral("Mejora, recorta, protege y censura rostros de forma automática o manual."), QStringLiteral("Fotos"),
         HomeDestination::PhotoEditor},
        {"movie_filter", QStringLiteral("Editor de Video"),
         QStringLiteral("Timeline multipista, capas, audio, censura, marcas de agua y exportación."), QStringLiteral("Video"),
         HomeDestination::VideoEditor},
        {"live_tv", QStringLiteral("Herramientas Live"),
         QStringLiteral("Ruletas, rifas, dados, temporizador, ahorcado y baúl para transmisiones."), QStringLiteral("Live"),
         HomeDestination::LiveTools},
    };
    for (const Entry& entry : entries) {
        const HomeDestination destination = entry.destination;
        cards_->addCard(new CategoryCard(
            QString::fromLatin1(entry.icon), entry.title, entry.description,
            [this, destination] { emit openRequested(destination); }, entry.badge));
    }
    column->addWidget(cards_);

    auto* tipRow = new QVBoxLayout;
    tipRow->setContentsMargins(side, 0, side, 0);
    tipRow->addWidget(makeHomeTipCard(content));
    column->addLayout(tipRow);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTransparentScrollArea(content, this));
}

// ---- DesktopHome ----------------------------------------------------------

DesktopHome::DesktopHome(QWidget* parent)
    : QWidget(parent), sidebar_(new DesktopSidebar(this)), workspace_(new DesktopWorkspace(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 12, 24);
    layout->setSpacing(12);
    layout->addWidget(sidebar_);
    layout->addWidget(workspace_, 1);
    connect(sidebar_, &DesktopSidebar::openRequested, this, &DesktopHome::openRequested);
    connect(workspace_, &DesktopWorkspace::openRequested, this, &DesktopHome::openRequested);
}

}  // namespace vorela
