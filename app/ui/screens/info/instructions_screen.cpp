/*
 * Builds the quick guide page from a fixed table of texts. buildContent gets the number of columns
 * as a flag and returns a finished widget tree: one scrolling column with every card, or the intro
 * and tip on the left and the numbered cards in a grid on the right. instructionCard serves both
 * cases and differs only in whether the text scrolls inside the card. Cards are created without a
 * parent and get their owner when they are added to a layout that belongs to a widget.
 */
#include "ui/screens/info/instructions_screen.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/screens/info/aspect_grid_layout.h"
#include "ui/screens/info/info_widgets.h"
#include "ui/screens/info/line_fitted_scroll_area.h"

namespace vorela {

namespace {

using namespace info;

constexpr int kLeftColumnWidth = 330;
constexpr int kGridGap = 14;
constexpr double kCardAspect = 1.65;

// Title and text are UTF-8 and are read with fromUtf8, which the accented letters need. The number
// is read with fromLatin1, so it should stay plain digits.
struct Instruction {
    const char* number;
    const char* title;
    char32_t icon;
    const char* text;
};

// Table order is display order. The number is typed by hand and not derived from the position, so
// inserting or moving an entry means renumbering the others. A repeated number would also give two
// cards the same object name.
constexpr Instruction kInstructions[] = {
    {"1", "Editor de Fotos", glyph::photoCamera,
     "Selecciona una imagen y usa las herramientas para ajustar brillo, contraste, color, recorte, censura y "
     "marca de agua. Revisa el resultado en pantalla y guarda o comparte la imagen cuando esté lista."},
    {"2", "Editor de Video", glyph::videoSettings,
     "Agrega un video principal y organiza clips, CAPAS y audios directamente en el timeline. Puedes mover, "
     "recortar, dividir, duplicar, copiar, pegar, agrupar y eliminar. El cabezal marca el punto exacto para "
     "cortar o insertar. Usa la barra horizontal inferior para recorrer proyectos largos."},
    {"3", "CAPAS y videos incrustados", glyph::layers,
     "Arrastra un video a una pista CAPA para mostrarlo sobre el video principal. Muévelo y cambia su tamaño "
     "desde la vista previa. Varias pistas CAPA pueden convivir y cada clip conserva su posición, duración y "
     "audio."},
    {"4", "Audio y efectos", glyph::equalizer,
     "Selecciona en el timeline el video o audio que deseas modificar. Desde Audio puedes ajustar volumen, "
     "silencio, fades o efectos. También puedes usar Separar audio del video para convertir el sonido "
     "original en un clip independiente: queda sincronizado en la misma posición y luego puedes moverlo, "
     "dividirlo, copiarlo, aplicarle efectos o eliminarlo sin modificar el video. Haz clic en Aplicar y "
     "reproduce el proyecto para comprobar el resultado antes de exportar."},
    {"5", "Censura y marca de agua", glyph::shield,
     "Selecciona el clip objetivo antes de abrir Censura o Marca. Usa censura manual o automática y confirma "
     "con Aplicar. Los efectos quedan asociados a ese clip, se muestran en la vista previa y se renderizan al "
     "exportar."},
    {"6", "Redes y exportación", glyph::share,
     "En Redes elige la relación de aspecto y haz clic en Aplicar. Al exportar, selecciona HD, FHD, 2K o 4K. "
     "El archivo final se guarda en la carpeta de Videos de VORELA y Compartir utiliza esa misma exportación."},
    {"7", "Nuevo proyecto", glyph::createNewFolder,
     "Usa el botón Nuevo proyecto en la cabecera del editor para limpiar la sesión actual y comenzar otra "
     "edición. Si hay contenido, VORELA pedirá confirmación antes de descartar los cambios no exportados."},
    {"8", "Atajos del timeline", glyph::keyboard,
     "En Windows puedes trabajar más rápido con el teclado: Ctrl + Z deshace la última edición y Ctrl + Y la "
     "rehace; los botones Deshacer y Rehacer también están a la izquierda de Exportar. Ctrl + C copia el clip "
     "o grupo seleccionado; Ctrl + V pega en la pista seleccionada exactamente donde está el cabezal; Supr "
     "elimina; Ctrl + X corta; Ctrl + D duplica en el cabezal; Ctrl + A selecciona todos los clips de la "
     "pista; Ctrl + G agrupa; Ctrl + Shift + G desagrupa; S divide en el cabezal y Esc limpia la selección. "
     "Además, haz clic secundario sobre cualquier clip del timeline para abrir su menú contextual: desde ahí "
     "puedes editar audio, separar el audio del video, copiar, cortar, pegar, duplicar, dividir, eliminar, "
     "agrupar, desagrupar, ir al inicio o al final del clip y consultar sus propiedades. Los atajos se "
     "desactivan mientras escribes en un campo de texto."},
    {"9", "Herramientas Live", glyph::liveTv,
     "Ruleta, Rifas, Dados, Ahorcado, Cronómetro y Baúl Misterioso están disponibles para crear dinámicas, "
     "retos, sorteos y actividades durante transmisiones o eventos."},
};

InfoCard* introCard() {
    return headedCard(glyph::menuBook, palette::cyan, QStringLiteral("Guía rápida de VORELA"),
                      {QStringLiteral("VORELA reúne protección, edición y herramientas Live. Selecciona primero "
                                      "el objeto que quieres modificar y confirma los cambios de cada submenú "
                                      "con Aplicar antes de exportar.")},
                      nullptr, InfoCard::Tone::Cyan);
}

InfoCard* tipCard() {
    return headedCard(glyph::lightbulb, palette::gold, QStringLiteral("Consejo VORELA"),
                      {QStringLiteral("Lo que ves y escuchas en el timeline debe coincidir con la exportación. "
                                      "Reproduce el proyecto antes de guardar, verifica CAPAS, audio, censura, "
                                      "marcas y formato, y luego elige la resolución final.")},
                      nullptr, InfoCard::Tone::Gold);
}

// One numbered card. In the grid its height is fixed by the cell, so the
// text scrolls inside it; in the single column it shows the whole text.
InfoCard* instructionCard(const Instruction& item, bool scrollingText) {
    auto* card = new InfoCard;
    // Entry "3" becomes "instruction3".
    card->setObjectName(QStringLiteral("instruction") + QString::fromLatin1(item.number));
    card->content()->setContentsMargins(18, 16, 14, 14);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(new NumberBadge(QString::fromLatin1(item.number), card), 0, Qt::AlignVCenter);
    heading->addWidget(new IconBubble(item.icon, palette::cyan, 38, card), 0, Qt::AlignVCenter);
    // Stretch 1 gives the title the width left over by the badge and the bubble, which have no
    // stretch.
    heading->addWidget(titleLabel(QString::fromUtf8(item.title), card, 17), 1, Qt::AlignVCenter);
    card->content()->addLayout(heading);

    // Created without a parent because the owner depends on the branch below: the card itself, or
    // the holder inside the scroll area.
    QLabel* text = bodyLabel(QString::fromUtf8(item.text), nullptr, 14);
    // Top alignment keeps the first line in place when the label is taller than its text.
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without a scroll area the label's own height counts towards the card's, so the page around
    // the card has to do the scrolling.
    if (!scrollingText) {
        text->setParent(card);
        card->content()->addWidget(text);
        return card;
    }
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    // The 8 px on the right keep the text away from the 6 px scroll bar.
    holderLayout->setContentsMargins(0, 0, 8, 0);
    holderLayout->addWidget(text);
    // The holder is stretched to the viewport when the text is short. This stretch takes the extra
    // height, so the label stays at the top.
    holderLayout->addStretch(1);
    // Whole lines only: the last visible line is never cut in half.
    auto* fitted = new LineFittedScrollArea(QFontMetrics(text->font()).lineSpacing(), card);
    QScrollArea* scroll = fitted->scrollArea();
    // The holder follows the viewport's width, so the label is laid out for the visible width and
    // not for its own preferred one.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // There is no sideways bar, so the content has to fit the width the viewport gives it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; border: none; }"
        "QScrollBar:vertical { background: transparent; width: 6px; }"
        "QScrollBar::handle:vertical { background: rgba(184, 188, 232, 0.3); border-radius: 3px;"
        " min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // The viewport and the holder both stay unfilled, so that the card's own surface shows behind
    // the text.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(holder);
    // Must come after setWidget, which takes ownership of the holder and switches its background
    // fill on. Set earlier, this would be undone.
    holder->setAutoFillBackground(false);
    // Stretch 1 hands the area all the height left under the heading. The fitted widget then
    // rounds that down to whole lines.
    card->content()->addWidget(fitted, 1);
    return card;
}

}  // namespace

InstructionsScreen::InstructionsScreen(QWidget* parent)
    : InfoScreen(QStringLiteral("Instrucciones"), false, parent) {
    setObjectName(QStringLiteral("instructionsScreen"));
}

// Each call builds a new set of widgets and keeps no pointer to them, so nothing from an earlier
// arrangement is reused.
QWidget* InstructionsScreen::buildContent(bool twoColumns) {
    QVBoxLayout* layout = nullptr;
    if (!twoColumns) {
        // column returns the widget and stores its layout in the pointer passed in, so layout is
        // null until this call.
        QWidget* single = column(&layout);
        layout->addWidget(introCard());
        // Full text here, since the whole column scrolls as one page.
        for (const Instruction& item : kInstructions) layout->addWidget(instructionCard(item, false));
        layout->addWidget(tipCard());
        layout->addWidget(new BrandFooter);
        // Takes up spare height at the end, so the cards are not spread out on a tall window.
        layout->addStretch(1);
        return scrollColumn(single);
    }

    // The left column has its own pointer because layout is used for the right one, which also
    // takes the footer.
    QVBoxLayout* leftLayout = nullptr;
    QWidget* left = column(&leftLayout);
    leftLayout->addWidget(introCard());
    leftLayout->addWidget(tipCard());
    leftLayout->addStretch(1);

    QWidget* right = column(&layout);
    auto* grid = new AspectGridLayout(2, kGridGap, kCardAspect);
    for (const Instruction& item : kInstructions) grid->addWidget(instructionCard(item, true));
    // Adding the grid to the column's layout gives it an owner and makes the cards children of the
    // column's widget.
    layout->addLayout(grid);
    layout->addWidget(new BrandFooter);
    layout->addStretch(1);
    return InfoScreen::twoColumns(left, kLeftColumnWidth, right);
}

}  // namespace vorela
