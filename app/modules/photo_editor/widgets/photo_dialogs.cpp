/*
 * Lays out and paints the editor's modal cards. The base constructor stacks a title, a text and an
 * empty body layout, which the derived cards fill with their own rows or buttons. open() puts the
 * card on a ModalOverlay; from then on the buttons and the overlay's own dismissal all end in
 * done(), which emits one result and then dismisses the overlay. The cards only report a choice
 * and leave acting on it to whoever listens to finished.
 */
#include "modules/photo_editor/widgets/photo_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/photo_editor/widgets/photo_tool_button.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/modal_overlay.h"

namespace vorela {
namespace {

// One tappable row of the choice sheet: icon, title and subtitle.
class ChoiceRow : public QAbstractButton {
public:
    ChoiceRow(char32_t glyph, const QString& title, const QString& subtitle, QWidget* parent)
        : QAbstractButton(parent), glyph_(materialGlyph(glyph)), subtitle_(subtitle) {
        // The title lives in the button's own text property, so painting reads it back with
        // text(); only the subtitle needs a field.
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(64);
    }
    QSize sizeHint() const override { return {380, 64}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel so that the antialiased outline is not cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(palette::color(0xFFFFFFFF, underMouse() ? 0.12 : 0.06));
        p.setPen(QPen(palette::color(palette::cyan, 0.4), 1));
        p.drawRoundedRect(r, 14, 14);
        paintMaterialIcon(p, QRectF(r.left() + 14, r.center().y() - 13, 26, 26), glyph_,
                          QColor::fromRgba(palette::cyan));
        p.setFont(photo_ui::font(15, QFont::Bold));
        p.setPen(Qt::white);
        // The text starts at 54 = 14 margin + 26 icon + 14 gap and ends 10 before the card's right
        // side. At the hinted width of 380, r is 378 wide, so the text gets 314.
        p.drawText(QRectF(r.left() + 54, r.top() + 10, r.width() - 64, 22), Qt::AlignVCenter, text());
        p.setFont(photo_ui::font(13, QFont::Normal));
        p.setPen(palette::color(palette::lavender));
        p.drawText(QRectF(r.left() + 54, r.top() + 32, r.width() - 64, 20), Qt::AlignVCenter, subtitle_);
    }

private:
    QString glyph_;
    QString subtitle_;
};

}  // namespace

PhotoCardDialog::PhotoCardDialog(const QString& title, const QString& text) {
    setAccessibleName(title);
    setMaximumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(26, 24, 26, 22);
    layout->setSpacing(12);
    auto* heading = photo_ui::label(title, 20, QFont::Black, Qt::white, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* message = photo_ui::label(text, 14, QFont::Normal, palette::color(0xFFFFFFFF, 0.9), this, true);
    message->setObjectName(QStringLiteral("dialogText"));
    layout->addWidget(message);
    // Left empty here. Derived constructors run after this one, so body() is already valid when
    // they add to it.
    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    layout->addLayout(body_);
}

void PhotoCardDialog::open(QWidget* anchor) {
    overlay_ = ModalOverlay::open(this, anchor);
    // An overlay closed by the user counts as a rejection. When done() itself dismisses the
    // overlay, finished_ is already set and this call returns at once.
    connect(overlay_, &ModalOverlay::dismissed, this, [this] { done(Rejected); });
}

// The order matters: the flag is set before emitting, so a slot that calls done() again cannot
// cause a second signal, and the result goes out before the overlay is dismissed, so listeners get
// the real choice and not Rejected. overlay_ is null if the card was never opened or its overlay
// is already gone.
void PhotoCardDialog::done(int result) {
    if (finished_) return;
    finished_ = true;
    emit finished(result);
    if (overlay_) overlay_->dismiss();
}

void PhotoCardDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    photo_ui::paintCard(p, QRectF(rect()), ModalOverlay::kCardRadius);
}

FaceCensorChoiceSheet::FaceCensorChoiceSheet()
    : PhotoCardDialog(QStringLiteral("Censurar rostro"),
                      QStringLiteral("Detecta rostros de frente o de perfil y aplica la censura solo sobre la cara.")) {
    setObjectName(QStringLiteral("faceCensorChoiceSheet"));
    auto* pixel = new ChoiceRow(photo_ui::kFace, QStringLiteral("Pixelado localizado"),
                                QStringLiteral("Censura fuerte sin cubrir media foto."), this);
    auto* bar = new ChoiceRow(photo_ui::kEye, QStringLiteral("Barra de privacidad"),
                              QStringLiteral("Cubre la zona de los ojos."), this);
    connect(pixel, &QAbstractButton::clicked, this, [this] { choose(FaceCensorStyle::pixel); });
    connect(bar, &QAbstractButton::clicked, this, [this] { choose(FaceCensorStyle::blackBar); });
    body()->addWidget(pixel);
    body()->addWidget(bar);
}

void FaceCensorChoiceSheet::choose(FaceCensorStyle style) { done(sheetResultFor(style)); }

// Undoes sheetResultFor(), which adds 1 so that a style numbered 0 becomes 1 and stays apart from
// Rejected (0). As 1 is also the value of Accepted, read this sheet's result through this method
// and not by comparing it with Accepted.
std::optional<FaceCensorStyle> FaceCensorChoiceSheet::styleForResult(int result) {
    if (result == sheetResultFor(FaceCensorStyle::pixel)) return FaceCensorStyle::pixel;
    if (result == sheetResultFor(FaceCensorStyle::blackBar)) return FaceCensorStyle::blackBar;
    return std::nullopt;
}

ManualCensorOfferDialog::ManualCensorOfferDialog(const QString& message)
    : PhotoCardDialog(QStringLiteral("Censura manual"), message) {
    setObjectName(QStringLiteral("manualCensorOffer"));
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which keeps both buttons at the right.
    row->addStretch(1);
    auto* cancel = new OutlinedButton(QStringLiteral("Cancelar"), this);
    auto* mark = new FilledButton(QStringLiteral("Marcar manualmente"), this);
    mark->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &PhotoCardDialog::reject);
    connect(mark, &QPushButton::clicked, this, &PhotoCardDialog::accept);
    row->addWidget(cancel);
    row->addWidget(mark);
    body()->addLayout(row);
}

SaveAsOfferDialog::SaveAsOfferDialog()
    : PhotoCardDialog(QStringLiteral("No se pudo guardar"),
                      QStringLiteral("La foto está lista, pero no pude copiarla a la carpeta de salida. "
                                     "Elige dónde guardarla.")) {
    setObjectName(QStringLiteral("saveAsOffer"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new OutlinedButton(QStringLiteral("Cancelar"), this);
    auto* saveAs = new FilledButton(QStringLiteral("Guardar como…"), this);
    saveAs->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &PhotoCardDialog::reject);
    // Accepting only reports the wish to pick a place; no file dialog is opened and nothing is
    // written here.
    connect(saveAs, &QPushButton::clicked, this, &PhotoCardDialog::accept);
    row->addWidget(cancel);
    row->addWidget(saveAs);
    body()->addLayout(row);
}

}  // namespace vorela
