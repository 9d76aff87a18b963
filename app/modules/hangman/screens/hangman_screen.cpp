/*
 * Runs the game screen: it owns the single HangmanGame, lays out the widgets around it and routes
 * clicks, typed letters and hints into it. A move changes game_ first, then triggers the stage's
 * feedback and ends in refresh(), which brings the counter, word, keyboard, stage and wildcard
 * button in line with the game. refresh() also logs and signals the end of a game, once, guarded
 * by reportedEnd_, which has to be cleared whenever a new game starts.
 */
#include "modules/hangman/screens/hangman_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/hangman/hangman_alphabet.h"
#include "modules/hangman/hangman_word_banks.h"
#include "modules/hangman/screens/hangman_hint_dialog.h"
#include "modules/hangman/screens/hangman_keyboard.h"
#include "modules/hangman/screens/hangman_stage_panel.h"
#include "modules/hangman/screens/hangman_word_display.h"
#include "modules/live_kit/widgets/button_pictures.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/radial_light.h"

namespace vorela {

// The wrong-guess counter, "3/9": white below 6, red with a red glow from
// 6 on, the change fading over 240 ms.
class HangmanCounterPill : public QWidget {
public:
    explicit HangmanCounterPill(QWidget* parent) : QWidget(parent), fade_(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("hangmanCounter"));
        setFixedSize(84, 40);
        fade_->setDuration(240);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            // alarm_ runs from 0 (calm) to 1 (red) and drives the glow, border and text colour
            // together.
            alarm_ = v.toDouble();
            update();
        });
    }
    void setCount(int wrong) {
        // The text check lets the first call through: count_ starts at 0, so setCount(0) would
        // otherwise return with the pill still blank.
        if (wrong == count_ && !text_.isEmpty()) return;
        count_ = wrong;
        text_ = QStringLiteral("%1/%2").arg(wrong).arg(HangmanGame::kMaxWrongGuesses);
        const double target = wrong >= 6 ? 1.0 : 0.0;
        fade_->stop();
        // Starts at the level now shown, so a change during a fade doesn't jump. Going from 5 to 6
        // fades 0 to 1; going from 6 to 7 keeps a settled pill at 1.
        fade_->setStartValue(alarm_);
        fade_->setEndValue(target);
        fade_->start();
        update();
    }
    void settle() {
        fade_->stop();
        // Stopping leaves alarm_ partway, so the final level is set directly, with the same
        // threshold as in setCount().
        alarm_ = count_ >= 6 ? 1.0 : 0.0;
        update();
    }
    int count() const { return count_; }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pill is smaller than the widget, 72 by 30 within 84 by 40, which leaves a margin for
        // the glow to show in.
        const QRectF pill = QRectF(rect()).adjusted(6, 5, -6, -5);
        if (alarm_ > 0) glows_.drawRoundedRectGlow(p, pill, pill.height() / 2, palette::color(palette::brightRed), 12, 0, 0.5 * alarm_);
        p.setBrush(palette::color(palette::surfaceNavy, 0.9));
        QColor border = palette::color(palette::cyan, 0.4);
        // The hue switches as soon as alarm_ leaves 0, but at the cyan border's opacity of 0.4,
        // which then grows to 0.9.
        if (alarm_ > 0) border = palette::color(palette::brightRed, 0.4 + 0.5 * alarm_);
        p.setPen(QPen(border, 1.3));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        const QColor white(Qt::white);
        const QColor red = palette::color(palette::brightRed);
        p.setPen(QColor::fromRgbF(float(white.redF() + (red.redF() - white.redF()) * alarm_),
                                  float(white.greenF() + (red.greenF() - white.greenF()) * alarm_),
                                  float(white.blueF() + (red.blueF() - white.blueF()) * alarm_)));
        p.setFont(robotoFont(17, QFont::Black));
        p.drawText(pill, Qt::AlignCenter, text_);
    }

private:
    QVariantAnimation* fade_;
    paint::GlowCache glows_;
    QString text_;
    int count_ = 0;
    double alarm_ = 0;
};

namespace {

// Three still soft lights over the background.
void paintAtmosphere(QPainter& p, const QSizeF& size) {
    // Centres and radii are fractions of the size, so the lights keep their places when the window
    // is resized.
    paint::RadialLights lights;
    const double w = size.width();
    const double h = size.height();
    lights.drawCircle(p, {0.15 * w, 0.22 * h}, 0.45 * w, paint::softLightStops(palette::color(palette::cyan, 0.10), 0.42, 0.5));
    lights.drawCircle(p, {0.85 * w, 0.56 * h}, 0.42 * w,
                      paint::softLightStops(palette::color(palette::brandPink, 0.09), 0.42, 0.55));
    lights.drawCircle(p, {0.5 * w, 0.9 * h}, 0.5 * w, paint::softLightStops(QColor(0xB9, 0xF7, 0xFF, 10), 0.42, 1.0));
}

}  // namespace

HangmanScreen::HangmanScreen(HangmanDifficulty difficulty, std::optional<quint64> seed, QWidget* parent)
    : LivePlayScreen(Scenery::picture, QStringLiteral("nueva palabra"), QString(), parent),
      difficulty_(difficulty),
      game_(hangmanWordBank(difficulty), random()) {
    setObjectName(QStringLiteral("hangmanScreen"));
    // Tells Qt not to clear the background before painting, so the screen's own painting has to
    // cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackdropShade(0.76, 0.76, paintAtmosphere);
    // The seed has to be set before startNewGame() draws the first word, or that word would not be
    // reproducible.
    if (seed) setRandomSeed(*seed);
    game_.startNewGame();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 14);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new BackButton(this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(makeTextLabel(QStringLiteral("Ahorcado"), robotoFont(24, QFont::Black), Qt::white, this));
    titles->addWidget(makeTextLabel(hangmanDifficultyInfo(difficulty).label, robotoFont(14, QFont::Bold),
                                    palette::color(palette::lavender), this));
    header->addLayout(titles);
    header->addStretch(1);
    counter_ = new HangmanCounterPill(this);
    header->addWidget(counter_);
    header->addWidget(captureActions());
    column->addLayout(header);

    word_ = new HangmanWordDisplay(game_, this);
    column->addWidget(word_);
    stage_ = new HangmanStagePanel(this);
    // The stage is the one row with a stretch factor, so it takes the spare height.
    column->addWidget(stage_, 1);
    connect(stage_, &HangmanStagePanel::newWordRequested, this, &HangmanScreen::startNewGame);
    // The signal connected below reports later changes, so the current colour is applied here
    // once.
    stage_->setSolid(keyColour() != live::KeyColour::none);
    connect(this, &LivePlayScreen::keyColourChanged, stage_,
            [this](live::KeyColour colour) { stage_->setSolid(colour != live::KeyColour::none); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    wildcard_ = new FilledButton(QStringLiteral("Comodín"), this);
    wildcard_->setIcon(materialIcon(QStringLiteral("diamond"), Qt::white));
    wildcard_->setStyleSheet(QStringLiteral("QPushButton { background: rgba(255, 47, 175, 219); }"));
    newGame_ = new OutlinedButton(QStringLiteral("Nueva"), this);
    newGame_->setIcon(materialIcon(QStringLiteral("refresh"), palette::color(palette::cyan)));
    newGame_->setStyleSheet(QStringLiteral("QPushButton { border-color: rgba(0, 200, 255, 170); }"));
    // The buttons repaint with the figure's stage above them; kept as
    // pictures, each repaint is a copy.
    auto* pictures = new live::ButtonPictures(this);
    for (QPushButton* button : {wildcard_, newGame_}) {
        // Without this a click would move the focus to the button, and typed letters would no
        // longer go straight to the screen's keyPressEvent().
        button->setFocusPolicy(Qt::NoFocus);
        pictures->watch(button);
    }
    buttons->addWidget(wildcard_, 1);
    buttons->addWidget(newGame_, 1);
    column->addLayout(buttons);
    connect(wildcard_, &QPushButton::clicked, this, &HangmanScreen::openHintDialog);
    connect(newGame_, &QPushButton::clicked, this, &HangmanScreen::startNewGame);

    keyboard_ = new HangmanKeyboard(game_, this);
    column->addWidget(keyboard_);
    connect(keyboard_, &HangmanKeyboard::letterPressed, this, &HangmanScreen::guessLetter);
    column->addWidget(hintLine());

    stage_->replayFeedback(game_.verdict());
    // refresh() uses all the game's widgets, so it waits until they are built. settle() then ends
    // the fade started by the first setCount().
    refresh();
    counter_->settle();
    setFocus();
}

HangmanScreen::~HangmanScreen() {
    if (dialog_) dialog_->deleteLater();
}

int HangmanScreen::shownWrongGuesses() const { return counter_->count(); }

void HangmanScreen::finishFades() {
    counter_->settle();
    word_->finishFade();
    keyboard_->finishFade();
}

void HangmanScreen::refresh() {
    counter_->setCount(game_.wrongGuesses());
    word_->refresh();
    keyboard_->refresh();
    stage_->setWrongGuesses(game_.wrongGuesses(), game_.isLost());
    stage_->showResult(game_.gameOver(), game_.isWon(), game_.word());
    // Hints make sense only during a game; openHintDialog() repeats the check for callers that
    // don't go through the button.
    wildcard_->setEnabled(!game_.gameOver());
    if (game_.gameOver() && !reportedEnd_) {
        // Set before the signal, so a handler that leads back into refresh() doesn't report the
        // same game twice.
        reportedEnd_ = true;
        logDraw({toolName(), QString(), hangmanDifficultyInfo(difficulty_).label,
                 services().clock->now(), game_.wordSeed(), int(game_.words().size()),
                 (game_.isWon() ? QStringLiteral("Ganaron: ") : QStringLiteral("Perdieron: ")) + game_.word()});
        emit gameEnded(game_.isWon(), game_.word());
    }
}

void HangmanScreen::startNewGame() {
    game_.startNewGame();
    // Left set, the flag would keep the next game's end from being logged and signalled.
    reportedEnd_ = false;
    stage_->replayFeedback(game_.verdict());
    refresh();
    // Brings the keyboard focus back to the screen so that the next word can be typed at once.
    setFocus();
}

void HangmanScreen::startWithWord(const QString& word) {
    game_.startWithWord(word);
    reportedEnd_ = false;
    stage_->replayFeedback(game_.verdict());
    refresh();
}

void HangmanScreen::guessLetter(QChar letter) {
    const HangmanGame::Guess guess = game_.guessLetter(letter);
    // An ignored guess stops here, with no animation and no refresh.
    if (guess == HangmanGame::Guess::ignored) return;
    if (guess == HangmanGame::Guess::correct) stage_->playCorrect();
    else stage_->playWrong();
    // Read after the guess, so the verdict passed on is the one that includes this letter.
    stage_->replayFeedback(game_.verdict());
    refresh();
}

void HangmanScreen::openHintDialog() {
    // dialog_ is a QPointer that turns null once the dialog is deleted, so a second dialog can't
    // open while one exists.
    if (game_.gameOver() || dialog_) return;
    auto* dialog = new HangmanHintDialog(this);
    dialog_ = dialog;
    QPointer<HangmanScreen> guard(this);
    connect(dialog, &QDialog::finished, this, [this, guard, dialog] {
        // Deletion waits for the event loop, so the choice can still be read below.
        dialog->deleteLater();
        // The hint is applied only if the screen still exists and has not left the stack.
        if (!guard || hasLeftStack()) return;
        switch (dialog->choice()) {
        case HangmanHintDialog::Choice::reveal: revealTwoLetters(); break;
        case HangmanHintDialog::Choice::remove: removeTwoWrongLetters(); break;
        case HangmanHintDialog::Choice::none: break;
        }
        setFocus();
    });
    // open() returns at once, unlike exec(); the answer arrives through the finished handler,
    // which is therefore connected first.
    dialog->open();
    // A dialog is a window of its own and is placed in global coordinates, so the screen's centre
    // is mapped first. With a centre at x = 960 and a width of 420 the left edge lands at 750.
    dialog->move(mapToGlobal(rect().center()) - QPoint(dialog->width() / 2, dialog->sizeHint().height() / 2));
}

// Common end of both hints. The game has already acted by now; acted is its answer, and an empty
// one shows the nothingLeft message, or nothing if the game is over, and skips the refresh.
void HangmanScreen::afterHint(const QString& acted, const QString& nothingLeft) {
    if (acted.isEmpty()) {
        // Nothing to act on: say so instead of celebrating.
        if (!game_.gameOver()) showMessage(nothingLeft);
        return;
    }
    stage_->playHint();
    stage_->playCorrect();
    stage_->replayFeedback(game_.verdict());
    // Also covers a hint that finishes the game, since refresh() checks for the end.
    refresh();
}

void HangmanScreen::revealTwoLetters() {
    afterHint(game_.revealTwoLetters(), QStringLiteral("No quedan letras por mostrar."));
}

void HangmanScreen::removeTwoWrongLetters() {
    afterHint(game_.removeTwoWrongLetters(), QStringLiteral("No quedan letras por eliminar."));
}

void HangmanScreen::primaryAction() {
    // Space never throws away a game in progress ("Nueva" does).
    if (game_.gameOver()) startNewGame();
}

void HangmanScreen::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Uses the typed text rather than the key code, so the keyboard layout decides the letter.
    // Ctrl and Alt combinations, and characters that match no key of the game, go on to the base
    // class.
    if (text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const auto letter = hangmanLetterFor(text.at(0))) {
            guessLetter(*letter);
            return;
        }
    }
    LivePlayScreen::keyPressEvent(event);
}

void HangmanScreen::leaveStack() {
    // Closes an open dialog before the screen goes. Rejecting stores no choice, so the finished
    // handler finds Choice::none and applies no hint.
    if (dialog_) dialog_->reject();
    LivePlayScreen::leaveStack();
}

}  // namespace vorela
