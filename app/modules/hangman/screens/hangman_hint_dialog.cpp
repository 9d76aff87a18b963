/*
 * Builds the modal choice between two wildcard options and remembers which one was taken. Each
 * option is a HintButton whose callback runs choose(), which stores the choice and then accepts
 * the dialog, so a listener to finished can read choice() afterwards. The tiles and the panel draw
 * their own rounded backgrounds.
 */
#include "modules/hangman/screens/hangman_hint_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"

namespace vorela {

namespace {

// One option: cyan icon, title and a muted line, as a big button.
class HintButton : public QWidget {
public:
    // onTap is called without a check by both the mouse and the keyboard handler, so it has to
    // hold a callable.
    HintButton(const QString& glyph, const QString& title, const QString& subtitle, std::function<void()> onTap,
               QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // Strong focus lets Tab and clicks reach the tile; without it keyPressEvent() would get no
        // keys.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(title);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        row->addWidget(new IconGlyph(glyph, 28, palette::color(palette::cyan), this));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(makeTextLabel(title, robotoFont(16, QFont::Black), Qt::white, this));
        texts->addWidget(makeWrappedLabel(subtitle, robotoFont(13), palette::color(palette::lavender), this));
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Focus lights the tile as the pointer does, showing which option Enter would take. The
        // enter, leave and focus handlers below just request the repaint that evaluates this
        // again.
        const bool lit = underMouse() || hasFocus();
        p.setBrush(palette::color(palette::surfaceNavy, lit ? 1.0 : 0.8));
        p.setPen(QPen(palette::color(palette::cyan, lit ? 0.8 : 0.35), 1.3));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A held button keeps sending mouse events here even outside the tile, so the position is
        // tested: dragging off before letting go cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            onTap_();
            return;
        }
        // Other keys go on to the base class, which passes them up to the dialog, where Escape
        // rejects.
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

HangmanHintDialog::HangmanHintDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hangmanHintDialog"));
    setWindowTitle(QStringLiteral("Comodín"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Keeps the corners outside the rounded panel of paintEvent() transparent in the frameless
    // window.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 22);
    column->setSpacing(10);
    auto* title = makeTextLabel(QStringLiteral("💎 COMODÍN"), robotoFont(22, QFont::Black), Qt::white, this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = makeWrappedLabel(QStringLiteral("Puedes usarlo todas las veces que quieras."), robotoFont(14),
                                  palette::color(palette::lavender), this);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addSpacing(6);
    reveal_ = new HintButton(QStringLiteral("lightbulb"), QStringLiteral("Mostrar 2 letras"),
                             QStringLiteral("Revela dos letras correctas de la palabra"),
                             [this] { choose(Choice::reveal); }, this);
    remove_ = new HintButton(QStringLiteral("cleaning_services"), QStringLiteral("Eliminar 2 letras"),
                             QStringLiteral("Bloquea dos letras que no están en la palabra"),
                             [this] { choose(Choice::remove); }, this);
    column->addWidget(reveal_);
    column->addWidget(remove_);
    setFixedWidth(420);
}

// Anything but remove, Choice::none included, gives the reveal tile.
QWidget* HangmanHintDialog::tile(Choice choice) const { return choice == Choice::remove ? remove_ : reveal_; }

void HangmanHintDialog::choose(Choice choice) {
    // Stored before accept(), because accept() emits finished and its listeners read the choice.
    choice_ = choice;
    accept();
}

void HangmanHintDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(palette::color(palette::night, 0.97));
    p.setPen(QPen(palette::color(palette::brandPink, 0.55), 1.4));
    // The 1.4 wide pen reaches 0.7 beyond its path, so the inset of 1 keeps the border inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 26, 26);
}

}  // namespace vorela
