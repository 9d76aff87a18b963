/*
 * Builds a card with an icon, a heading, a body text, an optional note and one button, and reports
 * a click on that button through its own signal. The panel carries out no action itself, so
 * whoever connects to the signal decides what happens. The two factory functions at the end fill
 * the same class with their own texts and object names.
 */
#include "modules/video_editor/widgets/workspace/final_action_panel.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace ui = workspace_ui;

FinalActionPanel::FinalActionPanel(char32_t glyph, const QString& title, const QString& text,
                                   const QString& buttonLabel, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 22, 22, 22);
    layout->setSpacing(12);
    layout->addWidget(new IconGlyph(materialGlyph(glyph), 56, QColor::fromRgba(palette::cyan), this), 0,
                      Qt::AlignHCenter);
    auto* heading = ui::label(title, 20, QFont::Black, Qt::white, this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* body = ui::label(text, 14, QFont::Normal, palette::color(palette::lavender), this, true);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body);
    // Starts empty and hidden, so the button follows the body text directly until setNote supplies
    // something. Mouse selection lets the user copy text from the note, such as a file path.
    note_ = ui::label({}, 12, QFont::Normal, palette::color(0xFFFFFFFF, 0.75), this, true);
    note_->setAlignment(Qt::AlignCenter);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->hide();
    layout->addWidget(note_);
    button_ = new FilledButton(buttonLabel, this);
    button_->setMinimumHeight(46);
    layout->addWidget(button_);
    // Forwards one signal to another, so listeners need not know the button. A disabled button
    // emits no click, which is how setActionEnabled also silences triggered.
    connect(button_, &QPushButton::clicked, this, &FinalActionPanel::triggered);
}

void FinalActionPanel::setActionEnabled(bool enabled) { button_->setEnabled(enabled); }

void FinalActionPanel::setNote(const QString& note) {
    note_->setText(note);
    // A hidden widget takes no room in the layout, so an empty note closes the gap instead of
    // leaving a blank line.
    note_->setVisible(!note.isEmpty());
}

void FinalActionPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ui::paintCard(p, QRectF(rect()), 20);
}

// The parent owns the returned panel; with a null parent the caller does. The panel and its button
// get separate object names, so each can be looked up by itself.
FinalActionPanel* makeExportPanel(QWidget* parent) {
    auto* panel = new FinalActionPanel(ui::kMovie, QStringLiteral("Exportar proyecto"),
                                       QStringLiteral("El timeline permanece visible mientras preparas la salida final."),
                                       QStringLiteral("Exportar video"), parent);
    panel->setObjectName(QStringLiteral("exportPanel"));
    panel->button()->setObjectName(QStringLiteral("exportVideoButton"));
    return panel;
}

FinalActionPanel* makeSharePanel(QWidget* parent) {
    auto* panel = new FinalActionPanel(ui::kShare, QStringLiteral("Compartir resultado"),
                                       QStringLiteral("Comparte el último video exportado sin abandonar el editor."),
                                       QStringLiteral("Compartir video"), parent);
    panel->setObjectName(QStringLiteral("sharePanel"));
    panel->button()->setObjectName(QStringLiteral("shareVideoButton"));
    return panel;
}

}  // namespace vorela
