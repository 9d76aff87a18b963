/*
 * Builds the editor's modal cards on one base class, which lays out the title, the optional text
 * and an empty body that subclasses fill with buttons or preset rows. open() puts the card into a
 * ModalOverlay. Clicks on buttons and rows, as well as the overlay's dismissal, all meet in
 * done(), which reports a single integer through finished(). That integer has a meaning only
 * within its own dialog, with 0 kept for closing without a choice.
 */
#include "modules/video_editor/widgets/workspace/workspace_dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/modal_overlay.h"

namespace vorela {

namespace ui = workspace_ui;

namespace {

// One preset of the export sheet: badge, canvas size, the preset's line and
// the size estimate; the current preset carries a check mark.
class PresetRow : public QAbstractButton {
public:
    PresetRow(const ExportPresetRow& row, QWidget* parent) : QAbstractButton(parent), row_(row) {
        setObjectName(QStringLiteral("exportPreset_") + row.name);
        setText(row.name);
        setAccessibleName(row.name);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(74);
    }
    QSize sizeHint() const override { return {420, 74}; }

protected:
    // The fill depends on underMouse(), so entering and leaving must trigger a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(row_.current ? palette::color(palette::brandPink, 0.16)
                                : palette::color(0xFFFFFFFF, underMouse() ? 0.11 : 0.05));
        p.setPen(QPen(row_.current ? palette::color(palette::brandPink, 0.8) : palette::color(palette::cyan, 0.3), 1));
        p.drawRoundedRect(r, 14, 14);
        const QRectF badge(r.left() + 12, r.center().y() - 16, 54, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::color(palette::violet, 0.9));
        p.drawRoundedRect(badge, 10, 10);
        p.setPen(Qt::white);
        p.setFont(ui::font(14, QFont::Black));
        p.drawText(badge, Qt::AlignCenter, row_.name);
        const double x = badge.right() + 14;
        // The current row gives up 40 pixels for the check mark, which begins 36 from the right
        // edge. In a 420-wide row the text starts at 81 and gets 326 pixels, or 298 when the row
        // is current.
        const double textWidth = r.right() - x - (row_.current ? 40 : 12);
        p.setFont(ui::font(15, QFont::Bold));
        p.drawText(QRectF(x, r.top() + 9, textWidth, 22), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("%1 × %2").arg(row_.canvas.width()).arg(row_.canvas.height()));
        p.setFont(ui::font(12));
        p.setPen(palette::color(palette::lavender));
        p.drawText(QRectF(x, r.top() + 31, textWidth, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(row_.line, Qt::ElideRight, int(textWidth)));
        p.setPen(palette::color(palette::gold));
        // Cuts the first two characters of what sizeText() returns, so a change to the start of
        // that text also changes this line.
        p.drawText(QRectF(x, r.top() + 49, textWidth, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Tamaño estimado: hasta ") +
                       VideoExportController::sizeText(row_.estimatedBytes).mid(2));
        if (row_.current) {
            paintMaterialIcon(p, QRectF(r.right() - 36, r.center().y() - 12, 24, 24), materialGlyph(ui::kCheck),
                              QColor::fromRgba(palette::brandPink));
        }
    }

private:
    ExportPresetRow row_;
};

}  // namespace

WorkspaceCardDialog::WorkspaceCardDialog(const QString& title, const QString& text) {
    setAccessibleName(title);
    setMaximumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(26, 24, 26, 22);
    layout->setSpacing(12);
    auto* heading = ui::label(title, 20, QFont::Black, Qt::white, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    // Without a text no label is created, so the layout leaves no empty gap.
    if (!text.isEmpty()) {
        auto* message = ui::label(text, 14, QFont::Normal, palette::color(0xFFFFFFFF, 0.9), this, true);
        message->setObjectName(QStringLiteral("dialogText"));
        layout->addWidget(message);
    }
    // Added last, so whatever subclasses put into the body appears below the title and the text.
    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    layout->addLayout(body_);
}

// A dismissal by the overlay becomes result 0. When done() itself dismisses the overlay, finished_
// is already set and the extra call has no effect.
void WorkspaceCardDialog::open(QWidget* anchor) {
    overlay_ = ModalOverlay::open(this, anchor);
    connect(overlay_, &ModalOverlay::dismissed, this, [this] { done(0); });
}

// The flag is set before the signal, so a slot that calls done() again, or the overlay's own
// dismissal, cannot emit twice. Receivers run before the overlay is told to dismiss. The flag is
// never reset, so a card reports one result in its lifetime.
void WorkspaceCardDialog::done(int result) {
    if (finished_) return;
    finished_ = true;
    emit finished(result);
    if (overlay_) overlay_->dismiss();
}

// Compares the whole visible text, case included, and returns the first match among the card's
// push buttons at any depth. Preset rows are not QPushButtons and are not found here.
QPushButton* WorkspaceCardDialog::button(const QString& text) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Buttons appear in list order, so the caller picks the default action by placing it last.
void WorkspaceCardDialog::addButtons(const QList<std::pair<QString, int>>& buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    for (int i = 0; i < buttons.size(); ++i) {
        const bool last = i == buttons.size() - 1;
        QPushButton* b = last ? static_cast<QPushButton*>(new FilledButton(buttons[i].first, this))
                              : static_cast<QPushButton*>(new OutlinedButton(buttons[i].first, this));
        b->setDefault(last);
        // Copied for the lambda, because the caller's list is usually a temporary that is gone by
        // the time of a click.
        const int result = buttons[i].second;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(b);
    }
    body_->addSpacing(6);
    body_->addLayout(row);
}

void WorkspaceCardDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ui::paintCard(p, QRectF(rect()), ModalOverlay::kCardRadius);
}

// "Guardar" comes last and is therefore the default, while "Cancelar" shares 0 with dismissing the
// card.
UnsavedChangesDialog::UnsavedChangesDialog(const QString& projectName)
    : WorkspaceCardDialog(QStringLiteral("¿Guardar los cambios?"),
                          QStringLiteral("«%1» tiene cambios sin guardar. Si no los guardas, se perderán.")
                              .arg(projectName)) {
    setObjectName(QStringLiteral("unsavedChangesDialog"));
    addButtons({{QStringLiteral("Cancelar"), cancel},
                {QStringLiteral("Descartar"), discard},
                {QStringLiteral("Guardar"), save}});
}

// Staying is both the default button and result 0, so closing the card keeps the export running;
// only an explicit click returns leave.
ExportRunningDialog::ExportRunningDialog()
    : WorkspaceCardDialog(QStringLiteral("¿Cancelar la exportación?"),
                          QStringLiteral("Hay una exportación en curso. Si sales del editor se cancelará y no se "
                                         "guardará ningún video.")) {
    setObjectName(QStringLiteral("exportRunningDialog"));
    addButtons({{QStringLiteral("Cancelar exportación y salir"), leave},
                {QStringLiteral("Seguir exportando"), stay}});
}

NewProjectDialog::NewProjectDialog()
    : WorkspaceCardDialog(QStringLiteral("¿Crear un proyecto nuevo?"),
                          QStringLiteral("Se perderán los cambios del proyecto actual que no hayas exportado.")) {
    setObjectName(QStringLiteral("newProjectDialog"));
    addButtons({{QStringLiteral("Cancelar"), 0}, {QStringLiteral("Nuevo proyecto"), 1}});
}

// Neither button returns 0, so the owner can tell a closed card from a decision. Here discard is
// 2, whereas in UnsavedChangesDialog it is 1; results must be compared with this dialog's own
// enum.
RecoveryOfferDialog::RecoveryOfferDialog(const QString& description)
    : WorkspaceCardDialog(QStringLiteral("Recuperar trabajo"), description) {
    setObjectName(QStringLiteral("recoveryOfferDialog"));
    addButtons({{QStringLiteral("Descartar"), discard}, {QStringLiteral("Recuperar"), recover}});
}

// Keeps a copy of the rows, because a result is only a position in that list and presetForResult()
// needs it to find the name.
ExportPresetSheet::ExportPresetSheet(const QList<ExportPresetRow>& rows, bool hardwareEncoding)
    : WorkspaceCardDialog(QStringLiteral("Exportar video"),
                          QStringLiteral("La resolución elegida será la del archivo guardado y compartido.")),
      rows_(rows) {
    setObjectName(QStringLiteral("exportPresetSheet"));
    auto* close = new IconButton(materialGlyph(ui::kClose), QStringLiteral("Cancelar"), this);
    close->setObjectName(QStringLiteral("exportSheetClose"));
    close->setDiameter(36);
    connect(close, &QAbstractButton::clicked, this, [this] { done(0); });
    close->raise();
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new PresetRow(rows[i], this);
        // Shifted by one because 0 means closed: the first row returns 1.
        connect(row, &QAbstractButton::clicked, this, [this, i] { done(i + 1); });
        body()->addWidget(row);
    }
    auto* hardware = new QCheckBox(QStringLiteral("Acelerar con la tarjeta gráfica si es compatible"), this);
    hardware->setObjectName(QStringLiteral("exportHardwareEncoder"));
    hardware->setFont(ui::font(13));
    hardware->setStyleSheet(QStringLiteral("QCheckBox { color: #B8BCE8; }"));
    hardware->setChecked(hardwareEncoding);
    // Connected after setChecked(), so the initial state is not reported as a change by the user.
    connect(hardware, &QCheckBox::toggled, this, &ExportPresetSheet::hardwareEncodingChanged);
    body()->addWidget(hardware);
    // The close button sits in the card's top right corner.
    close->setGeometry(0, 0, 36, 36);
    // The close button is in no layout, so this filter places it whenever the card is resized or
    // shown: on a 480-wide card at x = 480 - 36 - 14 = 430, y = 16. It returns false so that the
    // card still handles the event.
    class Corner : public QObject {
    public:
        Corner(QWidget* card, QWidget* button) : QObject(card), card_(card), button_(button) {
            card->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
                button_->move(card_->width() - button_->width() - 14, 16);
            return false;
        }

    private:
        QWidget* card_;
        QWidget* button_;
    };
    // The card is the filter's QObject parent and deletes it, so no pointer is kept.
    new Corner(this, close);
}

// Closes the sheet just as a click on the row would. An unknown name does nothing, and with
// duplicate names the first wins, since done() ignores later calls.
void ExportPresetSheet::choose(const QString& preset) {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == preset) done(i + 1);
}

// With three rows, 1 to 3 map to rows 0 to 2; 0 and anything out of range give no preset.
std::optional<QString> ExportPresetSheet::presetForResult(int result) const {
    if (result < 1 || result > rows_.size()) return std::nullopt;
    return rows_[result - 1].name;
}

}  // namespace vorela
