#pragma once

#include <QPointer>
#include <functional>
#include <optional>

#include "modules/live_kit/capture_settings.h"
#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/random_source.h"
#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

class QShortcut;

namespace vorela {
class AnimatedNeonBackground;
class IconButton;
}

namespace vorela::live {

class PlainLabel;

// Base of the play screens of the live tools (spin, chest, raffle draw,
// dice, hangman, countdown). It gives each of them:
//  - the scenery: the animated neon background, or the background picture
//    under a night overlay; in capture mode a solid key colour (green,
//    magenta or blue, remembered for every tool) replaces it so streaming
//    software can key it out;
//  - full screen (F11 or the button), left again with Esc or when the
//    screen closes;
//  - the keyboard: Space runs primaryAction(), R resetAction() (only when
//    the screen names a reset; otherwise R reaches the screen), Esc leaves
//    full screen, then closes an open result (dismissOverlay()), then the
//    screen; none fires while a text field has focus. hintLine() shows them;
//  - one random source for the screen's draws (platform-seeded;
//    setRandomSeed() makes it reproducible) and the draw log.
// Subclasses add captureActions() to their header and hintLine() to their
// layout.
class LivePlayScreen : public Screen {
    Q_OBJECT
public:
    enum class Scenery { neon, picture };

    // primaryVerb and resetVerb name the keys in the hint line ("girar",
    // "reiniciar"); an empty resetVerb leaves R out.
    LivePlayScreen(Scenery scenery, const QString& primaryVerb, const QString& resetVerb,
                   QWidget* parent = nullptr);
    ~LivePlayScreen() override;

    RandomSource& random() { return random_; }
    void setRandomSeed(quint64 seed) { random_ = RandomSource(seed); }
    // A fresh seed for one draw, from the screen's source.
    quint64 nextDrawSeed() { return random_.nextU64(); }
    // Appends a draw to the history; a failing write is logged, the draw stands.
    void logDraw(const DrawRecord& record);

    KeyColour keyColour() const { return keyColour_; }
    void setKeyColour(KeyColour colour);
    void cycleKeyColour();
    bool isFullScreen() const;
    void toggleFullScreen();
    void leaveFullScreen();

    // Runs what the key does on this screen; false when it does nothing here.
    bool handleShortcut(int key);
    // Whether a text field has the keyboard focus (shortcuts stay quiet).
    static bool textFieldHasFocus();

    QWidget* captureActions() const { return captureActions_; }
    IconButton* fullScreenButton() const { return fullScreenButton_; }
    IconButton* keyColourButton() const { return keyColourButton_; }
    IconButton* historyButton() const { return historyButton_; }
    PlainLabel* hintLine() const { return hintLine_; }
    AnimatedNeonBackground* neonBackground() const { return neon_; }
    // The night shade over the background picture (Scenery::picture) and a
    // still layer painted once into it (soft lights); neither shows in
    // capture mode.
    void setBackdropShade(double topOpacity, double bottomOpacity,
                          std::function<void(QPainter&, const QSizeF&)> decoration = {});
    // Freezes the scenery's clocks at t (screenshots, benchmarks).
    void freezeScenery(double t);

    // The tool name written in the draw log and shown in the history.
    virtual QString toolName() const = 0;

signals:
    void keyColourChanged(vorela::live::KeyColour colour);
    void fullScreenChanged(bool fullScreen);

protected:
    virtual void primaryAction() = 0;
    virtual void resetAction() {}
    // Closes a result shown over the screen; false when none is shown.
    virtual bool dismissOverlay() { return false; }

    void paintEvent(QPaintEvent* event) override;
    // The part of the screen a child fills with opaque pixels of its own
    // right now (a stage during an effect that covers it); the background
    // picture is not painted under it. Empty by default.
    virtual QRect opaqueChildArea() const { return {}; }
    void resizeEvent(QResizeEvent* event) override;
    // The same keys when they reach the screen as key presses (no shortcut
    // took them, e.g. sent straight to the screen).
    void keyPressEvent(QKeyEvent* event) override;
    void leaveStack() override;

private:
    void updateCaptureButtons();
    void openHistory();

    RandomSource random_;
    KeyColour keyColour_ = KeyColour::none;
    Scenery scenery_;
    AnimatedNeonBackground* neon_ = nullptr;
    std::optional<Backdrop> backdrop_;
    double shadeTop_ = 0.73;
    double shadeBottom_ = 0.73;
    std::function<void(QPainter&, const QSizeF&)> decoration_;
    QWidget* captureActions_;
    IconButton* historyButton_;
    IconButton* keyColourButton_;
    IconButton* fullScreenButton_;
    PlainLabel* hintLine_;
    bool hasReset_;
    bool enteredFullScreen_ = false;
    bool wasMaximized_ = false;
};

}  // namespace vorela::live
