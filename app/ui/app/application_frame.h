#pragma once

#include <QWidget>

class QApplication;

namespace vorela {

class Navigator;

// The root of the application's UI: holds the navigation stack, whose
// first screen is the splash. The runner places it in the main window and
// shows the window once firstFramePainted() arrives.
class GlimoraLiveToolsApp : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "VORELA Live Tools";

    explicit GlimoraLiveToolsApp(QWidget* parent = nullptr);

    Navigator* navigator() const { return navigator_; }

signals:
    // Emitted once, after the first frame was painted. While the window is
    // still hidden the frame renders itself offscreen once, so the signal
    // also arrives for a window that waits for it before showing.
    void firstFramePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Refused while a screen on the stack asks about unsaved work; the
    // window closes once the user chose to leave.
    void closeEvent(QCloseEvent* event) override;

private:
    void renderFirstFrameOffscreen();

    Navigator* navigator_;
    bool firstFrameSeen_ = false;
};

// Registers the fonts, applies the dark theme and names the application.
void initialiseApplication(QApplication& app);

}  // namespace vorela
