/*
 * Builds the licence agreement page as a single centred list: a summary card, the numbered clauses
 * separated by rules, and a footer with the agreement's version. The clauses come from a fixed
 * table, and sectionRow turns each entry into a row whose number follows from its position.
 * buildContent stacks the parts in a column of limited width, wraps that column in a centring row
 * and makes the wrapper scrollable.
 */
#include "ui/screens/info/legal_agreement_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>

#include "core/data/app_links.h"
#include "core/theme/palette.h"
#include "ui/screens/info/info_widgets.h"

namespace vorela {

namespace {

using namespace info;

// Both strings are UTF-8 and are read with fromUtf8. There is no number field, because sectionRow
// derives it from the index.
struct Section {
    const char* title;
    const char* text;
};

// The order here sets the clause numbers on screen. An entry inserted in third place becomes
// clause 3 and moves each later one up by one, which matters if a clause is ever cited by number.
constexpr Section kSections[] = {
    {"Objeto del acuerdo",
     "Este Acuerdo de licencia de usuario final regula el uso de VORELA para Windows. Quien instala, abre o "
     "utiliza el programa acepta estas condiciones; si no está de acuerdo con ellas, no debe utilizarlo."},
    {"Uso permitido",
     "VORELA puede utilizarse para editar, proteger, organizar y preparar contenido propio o contenido para el "
     "que la persona usuaria tenga autorización suficiente. La aplicación no concede derechos sobre "
     "fotografías, videos, audios, marcas, rostros ni materiales de terceros."},
    {"Usos prohibidos",
     "No está permitido revender la aplicación, distribuir copias modificadas ni utilizarla para suplantar a "
     "otras personas, vulnerar su privacidad o sus derechos de autor, acosar, extorsionar, difamar, engañar o "
     "actuar en contra de la ley. La ingeniería inversa queda prohibida salvo cuando una norma obligatoria la "
     "permita expresamente."},
    {"Responsabilidad sobre el contenido",
     "La persona usuaria es la única responsable de los archivos que importa, modifica, exporta o comparte; de "
     "obtener consentimientos y permisos; de verificar que su publicación sea legal; y de conservar copias de "
     "seguridad. VORELA y Zorvic Systems no supervisan ni aprueban el contenido creado con la aplicación."},
    {"Censura, marcas de agua e inteligencia artificial",
     "La detección facial, el seguimiento, la mejora automática, la mejora mediante inteligencia artificial y "
     "las marcas de agua son herramientas de asistencia. Pueden existir detecciones incompletas, falsos "
     "positivos, pérdida de seguimiento o cambios visuales no deseados. Antes de publicar o entregar un "
     "archivo, la persona usuaria debe revisar el resultado completo."},
    {"Sin garantía absoluta de protección",
     "La censura y las marcas de agua reducen riesgos, pero no garantizan que un contenido no pueda copiarse, "
     "alterarse, reconstruirse, capturarse o compartirse sin autorización. VORELA no funciona como sistema de "
     "gestión de derechos digitales ni como garantía contra filtraciones."},
    {"Disponibilidad y compatibilidad",
     "El funcionamiento puede variar según la versión de Windows, el hardware, los controladores, los códecs, "
     "la resolución, el formato y los recursos disponibles. Las actualizaciones de Windows o de componentes "
     "externos pueden exigir cambios en VORELA. No se garantiza compatibilidad permanente con todos los "
     "equipos, controladores o formatos."},
    {"Propiedad intelectual",
     "VORELA, su diseño, código, identidad visual, documentación y servicios asociados pertenecen a Zorvic "
     "Systems o a sus respectivos licenciantes. Este acuerdo solo concede el derecho de uso que en él se "
     "describe y no transfiere la propiedad del software ni de ninguno de sus componentes."},
    {"Limitación de responsabilidad",
     "En la máxima medida permitida por la ley, VORELA y Zorvic Systems no serán responsables por usos "
     "ilícitos o no autorizados, pérdida de archivos, interrupciones, incompatibilidades, publicaciones "
     "accidentales, reclamaciones de terceros, pérdida de ingresos o daños indirectos derivados del uso o "
     "imposibilidad de uso de la aplicación. Esta cláusula no limita derechos que legalmente no puedan "
     "renunciarse."},
    {"Cambios al acuerdo",
     "El acuerdo puede actualizarse para reflejar nuevas funciones, requisitos legales o cambios de servicio. "
     "Cuando el cambio sea relevante, se mostrará una versión actualizada dentro de la aplicación o en los "
     "canales oficiales de Zorvic Systems."},
    {"Ley aplicable y derechos del consumidor",
     "Este acuerdo se interpreta conforme a las leyes de Costa Rica, sin perjuicio de las normas obligatorias "
     "de protección al consumidor que correspondan por el lugar de residencia de la persona usuaria."},
};

InfoCard* summaryCard() {
    return headedCard(glyph::gavel, palette::gold, QStringLiteral("Resumen de la licencia"),
                      {QStringLiteral("El titular conserva la responsabilidad sobre el contenido que edita y "
                                      "comparte. Las herramientas de censura, IA y marca de agua requieren "
                                      "revisión humana antes de publicar.")},
                      nullptr, InfoCard::Tone::Gold);
}

// Expects a zero-based index and shows it one-based: index 0 gives the badge "1" and the object
// name "agreementSection1". The row has no parent until the caller adds it to a layout.
QWidget* sectionRow(int index, const Section& section) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("agreementSection%1").arg(index + 1));
    auto* layout = new QHBoxLayout(row);
    // The 14 px above and below keep the text clear of the rules that buildContent puts between
    // the rows.
    layout->setContentsMargins(6, 14, 6, 14);
    layout->setSpacing(16);
    // Top alignment keeps the badge beside the title. Centred, it would drift down next to a long
    // clause.
    layout->addWidget(new NumberBadge(QString::number(index + 1), row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(titleLabel(QString::fromUtf8(section.title), row, 17));
    texts->addWidget(bodyLabel(QString::fromUtf8(section.text), row, 15));
    // Stretch 1 gives the texts all the width beside the badge.
    layout->addLayout(texts, 1);
    return row;
}

QWidget* agreementFooter() {
    auto* footer = new QWidget;
    auto* layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 18, 0, 24);
    layout->setSpacing(6);
    // The icon is centred by its layout alignment, while the two labels below span the full width
    // and centre their text themselves.
    layout->addWidget(new IconBubble(glyph::diamond, palette::cyan, 48, footer), 0, Qt::AlignHCenter);
    QLabel* brand = titleLabel(QStringLiteral("VORELA · Zorvic Systems"), footer, 16);
    brand->setAlignment(Qt::AlignCenter);
    layout->addWidget(brand);
    // The version is part of a fixed string and does not follow kSections, so a change to the
    // clauses needs an edit here as well. Only the web address is fetched at run time.
    QLabel* version = bodyLabel(
        QStringLiteral("Versión del acuerdo: julio de 2026 · ") + appLinks().webAddress, footer, 13);
    version->setObjectName(QStringLiteral("agreementVersion"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    return footer;
}

}  // namespace

LegalAgreementScreen::LegalAgreementScreen(QWidget* parent)
    : InfoScreen(QStringLiteral("Acuerdo de licencia"), true, parent) {
    setObjectName(QStringLiteral("legalAgreementScreen"));
    setSubtitle(QStringLiteral("Condiciones de uso de VORELA para Windows"));
}

// The flag is ignored because usesTwoColumns answers false and there is just one arrangement.
QWidget* LegalAgreementScreen::buildContent(bool) {
    QVBoxLayout* layout = nullptr;
    QWidget* list = column(&layout, 0);
    // The list grows with the window up to this width. Beyond it the centring row below shares out
    // the rest.
    list->setMaximumWidth(kListMaxWidth);
    layout->addWidget(summaryCard());
    layout->addSpacing(10);
    // std::size is unsigned, so it is cast to match the int index that sectionRow takes.
    for (int i = 0; i < int(std::size(kSections)); ++i) {
        // A rule goes before each section and one more follows the loop, so the eleven sections
        // sit between twelve rules.
        layout->addWidget(new Rule);
        layout->addWidget(sectionRow(i, kSections[i]));
    }
    layout->addWidget(new Rule);
    layout->addWidget(agreementFooter());
    // Takes the spare height on a tall window, so that the rows keep their natural height and the
    // footer follows the last rule.
    layout->addStretch(1);

    // Centre the list when the window is wider than it.
    auto* centred = new QWidget;
    auto* centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    // The side stretches have factor 0 and the list has 1, so the list is served first and the
    // sides get only what it cannot use. A row 900 px wide goes wholly to the list; at 1250 px the
    // list stops at 1050 and about 100 px stay on each side.
    centring->addStretch(0);
    centring->addWidget(list, 1);
    centring->addStretch(0);
    // The wrapper is passed on, not the list, since the centring lives in the wrapper's layout.
    return scrollColumn(centred);
}

}  // namespace vorela
