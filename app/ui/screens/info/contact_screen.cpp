/*
 * Builds the contact page from three cards, two link buttons and the brand footer, and opens the
 * links when the buttons are clicked. InfoScreen calls buildContent with the arrangement that
 * suits the width and calls it again when that arrangement changes, so the widgets are made afresh
 * on each call and none is kept in a member. The phone number and web address shown here come from
 * appLinks(), as do the links behind the buttons, so a change there reaches both.
 */
#include "ui/screens/info/contact_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/data/app_links.h"
#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/screens/info/info_widgets.h"
#include "ui/screens/info/outward_link.h"
#include "ui/screens/info/responsive_row.h"

namespace vorela {

namespace {

using namespace info;

// InfoScreen::twoColumns makes the scroll area 6 pixels wider, 346 in all, to make up for the
// right margin of column(), so the cards get the full 340 while no scroll bar shows.
constexpr int kLeftColumnWidth = 340;

InfoCard* introCard() {
    // The null parent is spelled out just to reach the tone argument; the layout that receives the
    // card gives it its parent.
    return headedCard(glyph::supportAgent, palette::cyan, QStringLiteral("Estamos para ayudarte"),
                      {QStringLiteral("Usa WhatsApp para soporte directo o visita la web oficial de Zorvic "
                                      "Systems.")},
                      nullptr, InfoCard::Tone::Cyan);
}

InfoCard* aboutContactCard() {
    return headedCard(glyph::forum, palette::brandPink, QStringLiteral("Contacto VORELA"),
                      {QStringLiteral("¿Necesitas ayuda con VORELA? Puedes contactarnos para soporte técnico, "
                                      "consultas sobre edición, exportación, censura, marcas de agua o "
                                      "herramientas Live.")});
}

// Put together by hand because headedCard turns its body into plain text labels, while this card
// needs icon rows with rules between them.
InfoCard* supportCard() {
    const AppLinks& links = appLinks();
    auto* card = new InfoCard;
    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(new IconBubble(glyph::info, palette::gold, 42, card), 0, Qt::AlignVCenter);
    heading->addWidget(titleLabel(QStringLiteral("Soporte y contacto"), card), 1, Qt::AlignVCenter);
    card->content()->addLayout(heading);
    card->content()->addSpacing(4);
    card->content()->addWidget(iconRow(glyph::phone, palette::cyan, QStringLiteral("Teléfono y WhatsApp"),
                                       links.supportPhone, card));
    card->content()->addWidget(new Rule(card));
    card->content()->addWidget(
        iconRow(glyph::person, palette::violet, QStringLiteral("Creador"), QStringLiteral("ZORVIC SYSTEM"), card));
    card->content()->addWidget(new Rule(card));
    card->content()->addWidget(
        iconRow(glyph::language, palette::brandPink, QStringLiteral("Web oficial"), links.webAddress, card));
    return card;
}

}  // namespace

ContactScreen::ContactScreen(QWidget* parent) : InfoScreen(QStringLiteral("Contacto"), false, parent) {
    setObjectName(QStringLiteral("contactScreen"));
}

void ContactScreen::openWhatsApp() {
    const AppLinks& links = appLinks();
    // The message tells the user that the contact was copied, so it has to stay in step with the
    // phone number passed as the last argument.
    openOutwardLink(this, links.whatsAppUrl(), QStringLiteral("No se pudo abrir WhatsApp. El contacto fue copiado."),
                    links.supportPhone);
}

void ContactScreen::openWebsite() {
    const AppLinks& links = appLinks();
    openOutwardLink(this, links.websiteUrl(), QStringLiteral("No se pudo abrir la web. La dirección fue copiada."),
                    links.webAddress);
}

QWidget* ContactScreen::buildContent(bool twoColumns) {
    const AppLinks& links = appLinks();
    // Has no parent until a layout takes it in, so both arrangements below must add it.
    auto* buttons = new ResponsiveRow(kButtonsSideBySideMinWidth, 14);
    auto* whatsApp = new FilledButton(QStringLiteral("WhatsApp · ") + links.supportPhone);
    whatsApp->setObjectName(QStringLiteral("whatsAppButton"));
    whatsApp->setIcon(materialIcon(materialGlyph(glyph::chat), Qt::white, 22));
    whatsApp->setIconSize(QSize(22, 22));
    // The connection ends when the button is deleted, so rebuilding the content leaves no old one
    // behind.
    connect(whatsApp, &QPushButton::clicked, this, &ContactScreen::openWhatsApp);
    auto* web = new OutlinedButton(links.webAddress);
    web->setObjectName(QStringLiteral("websiteButton"));
    web->setIcon(materialIcon(materialGlyph(glyph::language), palette::color(palette::gold), 22));
    web->setIconSize(QSize(22, 22));
    connect(web, &QPushButton::clicked, this, &ContactScreen::openWebsite);
    buttons->addWidget(whatsApp);
    buttons->addWidget(web);

    QVBoxLayout* layout = nullptr;
    if (!twoColumns) {
        QWidget* single = column(&layout);
        layout->addWidget(introCard());
        layout->addWidget(aboutContactCard());
        layout->addWidget(supportCard());
        layout->addWidget(buttons);
        layout->addWidget(new BrandFooter);
        layout->addStretch(1);
        return scrollColumn(single);
    }
    QVBoxLayout* leftLayout = nullptr;
    QWidget* left = column(&leftLayout);
    leftLayout->addWidget(introCard());
    leftLayout->addStretch(1);

    QWidget* right = column(&layout);
    layout->addWidget(aboutContactCard());
    layout->addWidget(supportCard());
    layout->addWidget(buttons);
    layout->addWidget(new BrandFooter);
    layout->addStretch(1);
    // The class name is needed because the bool parameter twoColumns hides the function of the
    // same name.
    return InfoScreen::twoColumns(left, kLeftColumnWidth, right);
}

}  // namespace vorela
