/*
 * Runs the keyboard, capture and full-screen behaviour shared by the play screens. A key arrives
 * through a window shortcut or through keyPressEvent(), and both lead to handleShortcut(), which
 * calls the subclass's actions. The key colour is read from the settings on construction;
 * setKeyColour() applies it by hiding the neon and repainting, and paintEvent() then chooses
 * between solid colour, neon and picture. The window belongs to more than this screen, so the
 * screen remembers whether it switched to full screen itself and undoes just that in leaveStack().
 */
#include "modules/live_kit/widgets/live_play_screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/live_kit/widgets/historial_screen.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/decor/animated_neon_background.h"
#include "ui/kit/buttons.h"
#include "ui/kit/text_block.h"
#include "ui/paint/glow_cache.h"

namespace vorela::live {

LivePlayScreen::LivePlayScreen(Scenery scenery, const QString& primaryVerb, const QString& resetVerb,
                               QWidget* parent)
    : Screen(parent),
      random_(RandomSource::fromPlatform()),
      scenery_(scenery),
      hasReset_(!resetVerb.isEmpty()) {
    // Lets the screen hold the focus itself, so that keys without a shortcut reach
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    // The scenery (or the key colour) covers the whole screen: Qt need not
    // fill the window's background under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (scenery == Scenery::neon) {
        neon_ = new AnimatedNeonBackground(this);
        neon_->lower();
    }
    captureActions_ = new QWidget(this);
    auto* row = new QHBoxLayout(captureActions_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    historyButton_ = new IconButton(QStringLiteral("history"), QStringLiteral("Historial de sorteos"), captureActions_);
    keyColourButton_ = new IconButton(QStringLiteral("format_color_fill"), QString(), captureActions_);
    fullScreenButton_ = new IconButton(QStringLiteral("fullscreen"), QString(), captureActions_);
    for (IconButton* b : {historyButton_, keyColourButton_, fullScreenButton_}) {
        b->setDiameter(40);
        b->setIconColor(palette::color(palette::lavender));
        row->addWidget(b);
    }
    connect(historyButton_, &QAbstractButton::clicked, this, &LivePlayScreen::openHistory);
    connect(keyColourButton_, &QAbstractButton::clicked, this, &LivePlayScreen::cycleKeyColour);
    connect(fullScreenButton_, &QAbstractButton::clicked, this, &LivePlayScreen::toggleFullScreen);

    QString hint = QStringLiteral("Espacio: %1").arg(primaryVerb);
    if (!resetVerb.isEmpty()) hint += QStringLiteral("  ·  R: %1").arg(resetVerb);
    hint += QStringLiteral("  ·  F11: pantalla completa  ·  Esc: salir");
    hintLine_ = new PlainLabel(hint, robotoFont(12, QFont::Medium), palette::color(palette::lavender, 0.8), this);
    hintLine_->setAlignment(Qt::AlignCenter);

    // Without a reset there is no R shortcut, so the letter reaches the
    // screen (the hangman takes typed letters).
    QList<int> keys{int(Qt::Key_Space), int(Qt::Key_Escape), int(Qt::Key_F11)};
    if (!resetVerb.isEmpty()) keys.append(int(Qt::Key_R));
    for (const int key : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Fires wherever in the window the focus is, which is why handleShortcut() has to check
        // for the top screen and for text fields itself.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { handleShortcut(key); });
    }
    // Comes last because it updates the capture buttons and the neon, which must exist by now. It
    // applies the stored colour without writing it back.
    setKeyColour(CaptureSettings().keyColour());
}

LivePlayScreen::~LivePlayScreen() = default;

bool LivePlayScreen::textFieldHasFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
        qobject_cast<QAbstractSpinBox*>(focus))
        return true;
    auto* combo = qobject_cast<QComboBox*>(focus);
    // A combo box counts just when text can be typed into it.
    return combo && combo->isEditable();
}

bool LivePlayScreen::handleShortcut(int key) {
    // Returning false means the key was not used, and keyPressEvent() then passes it on to the
    // base class.
    if (!isTopScreen() || textFieldHasFocus()) return false;
    switch (key) {
    case Qt::Key_Space: primaryAction(); return true;
    case Qt::Key_R:
        if (!hasReset_) return false;
        resetAction();
        return true;
    case Qt::Key_F11: toggleFullScreen(); return true;
    case Qt::Key_Escape:
        // One layer per press: in full screen with a result open, the first Escape leaves full
        // screen, the second closes the result and the third closes the screen.
        if (isFullScreen()) leaveFullScreen();
        else if (!dismissOverlay()) pop();
        return true;
    default: return false;
    }
}

void LivePlayScreen::keyPressEvent(QKeyEvent* event) {
    // Combinations with Ctrl, Alt or Meta are left to others, and a key held down acts once here,
    // so holding Space does not start draw after draw.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !event->isAutoRepeat() &&
        handleShortcut(event->key())) {
        event->accept();
        return;
    }
    Screen::keyPressEvent(event);
}

void LivePlayScreen::logDraw(const DrawRecord& record) {
    // The append stands first in the condition, so the draw is stored whether or not a debug log
    // exists.
    if (DrawLog().append(record) != StoreStatus::ok && services().debugLog)
        services().debugLog->write(QStringLiteral("Draw log write error: ") + record.tool);
}

// Applies the colour to this screen alone; cycleKeyColour() is what also saves it. The signal is
// emitted even if the colour is unchanged.
void LivePlayScreen::setKeyColour(KeyColour colour) {
    keyColour_ = colour;
    if (neon_) neon_->setVisible(colour == KeyColour::none);
    updateCaptureButtons();
    update();
    emit keyColourChanged(colour);
}

void LivePlayScreen::cycleKeyColour() {
    const KeyColour next = nextKeyColour(keyColour_);
    CaptureSettings().setKeyColour(next);
    setKeyColour(next);
    showMessage(next == KeyColour::none ? QStringLiteral("Fondo normal.")
                                        : QStringLiteral("Fondo para captura: %1.").arg(keyColourName(next)));
}

// Asks the window rather than enteredFullScreen_, since the window may already have been full
// screen before this screen opened.
bool LivePlayScreen::isFullScreen() const { return window() && window()->isFullScreen(); }

void LivePlayScreen::toggleFullScreen() {
    if (isFullScreen()) {
        leaveFullScreen();
        return;
    }
    QWidget* w = window();
    if (!w) return;
    // Must be read before showFullScreen(), which clears the maximized state; leaveFullScreen()
    // uses it to bring back the right kind of window.
    wasMaximized_ = w->isMaximized();
    enteredFullScreen_ = true;
    w->showFullScreen();
    updateCaptureButtons();
    emit fullScreenChanged(true);
}

void LivePlayScreen::leaveFullScreen() {
    QWidget* w = window();
    if (!w || !w->isFullScreen()) return;
    enteredFullScreen_ = false;
    if (wasMaximized_) w->showMaximized();
    else w->showNormal();
    updateCaptureButtons();
    emit fullScreenChanged(false);
}

void LivePlayScreen::setBackdropShade(double topOpacity, double bottomOpacity,
                                      std::function<void(QPainter&, const QSizeF&)> decoration) {
    shadeTop_ = topOpacity;
    shadeBottom_ = bottomOpacity;
    decoration_ = std::move(decoration);
    // The shade and decoration are handed over when the backdrop is built, so the old one is
    // dropped and the next paint makes a new one.
    backdrop_.reset();
    update();
}

void LivePlayScreen::freezeScenery(double t) {
    if (neon_) neon_->setClockValue(t);
}

void LivePlayScreen::updateCaptureButtons() {
    keyColourButton_->setToolTip(QStringLiteral("Fondo para captura: %1").arg(keyColourName(keyColour_)));
    // The button shows just an icon, so its tooltip text also serves as the name for screen
    // readers.
    keyColourButton_->setAccessibleName(keyColourButton_->toolTip());
    keyColourButton_->setIconColor(keyColour_ == KeyColour::none ? palette::color(palette::lavender)
                                                                 : QColor(Qt::white));
    const bool full = isFullScreen();
    fullScreenButton_->setGlyph(full ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"));
    fullScreenButton_->setToolTip(full ? QStringLiteral("Salir de pantalla completa (Esc)")
                                       : QStringLiteral("Pantalla completa (F11)"));
    fullScreenButton_->setAccessibleName(fullScreenButton_->toolTip());
}

void LivePlayScreen::openHistory() { push(new HistorialScreen(toolName())); }

void LivePlayScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (keyColour_ != KeyColour::none) {
        p.fillRect(rect(), keyColourValue(keyColour_));
        return;
    }
    if (neon_) return;
    // Made at the first paint: the picture is loaded once, with the shade the
    // screen asked for, and never for the neon scenery.
    if (!backdrop_) {
        backdrop_.emplace(QStringLiteral(":/assets/images/fondo.png"), shadeTop_, shadeBottom_);
        if (decoration_) backdrop_->setDecoration(decoration_);
    }
    const qreal dpr = paint::spriteDpr(p);
    // The screen is marked as opaque, so Qt clears nothing beneath it. A subclass may therefore
    // report only an area its child really fills; elsewhere old pixels could remain. The
    // intersection cuts off what lies outside the screen.
    const QRect covered = opaqueChildArea().intersected(rect());
    if (covered.isEmpty()) {
        backdrop_->paint(p, size(), dpr);
        return;
    }
    // Only around what a child covers: the strips above and below it and
    // the parts left and right of it.
    const QRect around[] = {QRect(0, 0, width(), covered.top()),
                            QRect(0, covered.bottom() + 1, width(), height() - covered.bottom() - 1),
                            QRect(0, covered.top(), covered.left(), covered.height()),
                            QRect(covered.right() + 1, covered.top(), width() - covered.right() - 1, covered.height())};
    // For a 400x300 screen with a covered area of 200x150 at (100, 50), the strips are 400x50 on
    // top, 400x100 from y 200, and 100x150 at x 0 and x 300. They do not overlap, and a child
    // touching an edge leaves an empty strip that is skipped.
    for (const QRect& part : around) {
        if (part.isEmpty()) continue;
        p.save();
        // Each strip paints the picture at full screen size and clips it, so the pieces line up.
        // Intersecting respects a clip already set, and the save and restore keep one strip's clip
        // from cutting the next.
        p.setClipRect(part, Qt::IntersectClip);
        backdrop_->paint(p, size(), dpr);
        p.restore();
    }
}

void LivePlayScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (neon_) {
        neon_->setGeometry(rect());
        neon_->lower();
    }
}

void LivePlayScreen::leaveStack() {
    // A window that was full screen before this screen opened stays that way.
    if (enteredFullScreen_) leaveFullScreen();
}

}  // namespace vorela::live
