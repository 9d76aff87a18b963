/*
 * Fills the "Acerca de" screen with a hero card, a list of topics and the button to the licence
 * agreement. buildContent() makes the same three pieces for either arrangement: stacked in one
 * scrolling column, or with the hero in a fixed-width left column and the rest on the right. The
 * helpers create new cards on each call, so nothing is shared between two builds.
 */
#include "ui/screens/info/about_screen.h"

#include <QVBoxLayout>

#include "core/data/app_links.h"
#include "core/theme/palette.h"
#include "ui/screens/info/agreement_button.h"
#include "ui/screens/info/hero_card.h"
#include "ui/screens/info/info_widgets.h"
#include "ui/screens/info/legal_agreement_screen.h"

namespace vorela {

namespace {

using namespace info;

constexpr int kLeftColumnWidth = 320;

InfoCard* aboutHero() {
    // VORELA_VERSION_TEXT has to be a string literal, because QStringLiteral builds its data at
    // compile time.
    return heroCard({QStringLiteral("VORELA")},
                    {QStringLiteral("Protege · Edita · Comparte"), QString(),
                     QStringLiteral("Versión ") + QStringLiteral(VORELA_VERSION_TEXT),
                     QStringLiteral("Una aplicación de Zorvic Systems")});
}

InfoCard* aboutList() {
    struct Item {
        char32_t icon;
        QRgb tint;
        QString title;
        QString text;
    };
    // The rows appear in this order. To add a topic, add an entry here; the loop below takes care
    // of its row and separator.
    const QList<Item> items = {
        {glyph::info, palette::cyan, QStringLiteral("Qué es VORELA"),
         QStringLiteral("Una suite de protección y edición de contenido con editor de fotos, editor de video y "
                        "herramientas para transmisiones en vivo.")},
        {glyph::verifiedUser, palette::brandPink, QStringLiteral("Protección antes de publicar"),
         QStringLiteral("Permite aplicar censura, marcas de agua y mejoras visuales antes de exportar o compartir "
                        "fotografías y videos.")},
        {glyph::movie, palette::cyan, QStringLiteral("Edición multimedia"),
         QStringLiteral("Incluye edición fotográfica, timeline multipista, capas, audio por clip, formatos para "
                        "redes y exportación en distintas resoluciones.")},
        {glyph::liveTv, palette::violet, QStringLiteral("Herramientas Live"),
         QStringLiteral("Integra ruletas, rifas, dados, temporizador, ahorcado y baúles misteriosos para crear "
                        "dinámicas durante transmisiones.")},
        {glyph::code, palette::gold, QStringLiteral("Desarrollado por"),
         QStringLiteral("VORELA es desarrollada por Zorvic Systems. Para información, soporte y novedades visita ") +
             appLinks().webAddress + QLatin1Char('.')},
        {glyph::desktopWindows, palette::cyan, QStringLiteral("Versión de escritorio"),
         QStringLiteral("Diseñada para Windows. El rendimiento puede variar según el procesador, memoria, tarjeta "
                        "gráfica, controladores, códecs y formato de los archivos.")},
    };
    auto* card = new InfoCard;
    card->content()->setSpacing(12);
    for (int i = 0; i < items.size(); ++i) {
        // A rule goes before each row but the first, so six topics get five rules and none at the
        // card's edges.
        if (i > 0) card->content()->addWidget(new Rule(card));
        const Item& item = items[i];
        card->content()->addWidget(iconRow(item.icon, item.tint, item.title, item.text, card));
    }
    return card;
}

}  // namespace

AboutScreen::AboutScreen(QWidget* parent) : InfoScreen(QStringLiteral("Acerca de"), true, parent) {
    setObjectName(QStringLiteral("aboutScreen"));
}

// Builds a new agreement screen for each request and hands it to push().
void AboutScreen::openAgreement() { push(new LegalAgreementScreen); }

QWidget* AboutScreen::buildContent(bool twoColumns) {
    // Made and connected before the layout is chosen, since both arrangements show this one
    // button. It has no parent yet and gets one through the layout it is added to.
    auto* agreement = new AgreementButton;
    connect(agreement, &QAbstractButton::clicked, this, &AboutScreen::openAgreement);

    // column() returns the new column widget and sets this pointer to the layout to fill. In the
    // two-column case it serves the right column, while the left one has its own pointer.
    QVBoxLayout* layout = nullptr;
    if (!twoColumns) {
        QWidget* single = column(&layout);
        layout->addWidget(aboutHero());
        layout->addWidget(aboutList());
        layout->addWidget(agreement);
        layout->addStretch(1);
        return scrollColumn(single);
    }
    QVBoxLayout* leftLayout = nullptr;
    QWidget* left = column(&leftLayout);
    leftLayout->addWidget(aboutHero());
    // The stretch takes the spare height, so the hero stays at the top beside a taller right
    // column.
    leftLayout->addStretch(1);

    QWidget* right = column(&layout);
    layout->addWidget(aboutList());
    layout->addWidget(agreement);
    layout->addStretch(1);
    // The qualifier is needed: the bool parameter twoColumns hides the base class function of the
    // same name.
    return InfoScreen::twoColumns(left, kLeftColumnWidth, right);
}

}  // namespace vorela
