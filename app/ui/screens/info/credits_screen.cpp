/*
 * Builds the credits page from a hero card, three text cards, a YouTube button and the brand
 * footer. InfoScreen asks for the content through buildContent and places the widget it gets back;
 * a click on the button then leads to openYouTube, which hands the channel's link to
 * openOutwardLink. No widget is remembered between calls, so a rebuild for another width starts
 * from nothing.
 */
#include "ui/screens/info/credits_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/data/app_links.h"
#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/screens/info/hero_card.h"
#include "ui/screens/info/info_widgets.h"
#include "ui/screens/info/outward_link.h"

namespace vorela {

namespace {

using namespace info;

constexpr int kLeftColumnWidth = 340;

InfoCard* musicCard() {
    const AppLinks& links = appLinks();
    // The strings in the list become three separate wrapped labels, so a long track title wraps
    // without disturbing the artist line.
    return headedCard(glyph::musicNote, palette::brandPink, QStringLiteral("Música de fondo"),
                      {QStringLiteral("Tema: ") + links.trackTitle, QStringLiteral("Artista: ") + links.artistName,
                       QStringLiteral("Disponible en YouTube")});
}

InfoCard* developmentCard() {
    return headedCard(glyph::code, palette::cyan, QStringLiteral("Desarrollo"),
                      {QStringLiteral("Creado y desarrollado por ZORVIC SYSTEM"),
                       QStringLiteral("Sitio oficial: ") + appLinks().webAddress,
                       QStringLiteral("Protección, edición de fotos, video, audio y herramientas Live")});
}

InfoCard* thanksCard() {
    return headedCard(glyph::favorite, palette::gold, QStringLiteral("Agradecimientos"),
                      {QStringLiteral("Gracias a todas las personas que prueban y apoyan VORELA."),
                       QStringLiteral("Cada módulo fue pensado para proteger, editar y compartir contenido con "
                                      "mayor control.")});
}

}  // namespace

CreditsScreen::CreditsScreen(QWidget* parent) : InfoScreen(QStringLiteral("Créditos"), false, parent) {
    setObjectName(QStringLiteral("creditsScreen"));
}

void CreditsScreen::openYouTube() {
    // No text to copy is passed, unlike on the contact page, so the message reports just the
    // failure.
    openOutwardLink(this, appLinks().youTubeChannelUrl(), QStringLiteral("No se pudo abrir YouTube."));
}

QWidget* CreditsScreen::buildContent(bool twoColumns) {
    // The button and the hero card are made before the branch and without a parent, so both
    // arrangements have to place them.
    auto* youTube = new FilledButton(QStringLiteral("YouTube: ") + appLinks().artistChannel);
    youTube->setObjectName(QStringLiteral("youTubeButton"));
    youTube->setIcon(materialIcon(materialGlyph(glyph::playArrow), Qt::white, 22));
    youTube->setIconSize(QSize(22, 22));
    connect(youTube, &QPushButton::clicked, this, &CreditsScreen::openYouTube);

    // The null first caption makes heroCard draw a rule between the title lines and the maker's
    // line.
    InfoCard* hero = heroCard({QStringLiteral("VORELA"), QStringLiteral("Live Tools")},
                              {QString(), QStringLiteral("Creado por Zorvic Systems")});
    QVBoxLayout* layout = nullptr;
    if (!twoColumns) {
        QWidget* single = column(&layout);
        layout->addWidget(hero);
        layout->addWidget(musicCard());
        // In one column the button follows the music card; with two columns it moves to the left,
        // under the hero card.
        layout->addWidget(youTube);
        layout->addWidget(developmentCard());
        layout->addWidget(thanksCard());
        layout->addWidget(new BrandFooter);
        layout->addStretch(1);
        return scrollColumn(single);
    }
    QVBoxLayout* leftLayout = nullptr;
    QWidget* left = column(&leftLayout);
    leftLayout->addWidget(hero);
    leftLayout->addWidget(youTube);
    leftLayout->addStretch(1);

    QWidget* right = column(&layout);
    layout->addWidget(musicCard());
    layout->addWidget(developmentCard());
    layout->addWidget(thanksCard());
    layout->addWidget(new BrandFooter);
    layout->addStretch(1);
    // Qualified because the parameter twoColumns would otherwise be found first, and a bool cannot
    // be called.
    return InfoScreen::twoColumns(left, kLeftColumnWidth, right);
}

}  // namespace vorela
