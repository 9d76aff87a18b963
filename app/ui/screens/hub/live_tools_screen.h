#pragma once

#include <QCoro/QCoroTask>
#include <QList>

#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

namespace vorela {

class BackgroundMusicService;
class MusicButton;
class ToolsGrid;

// The hub of live-stream tools ("Herramientas Live"). The background music
// plays while the hub is on the stack, also under an open tool, and stops
// when the hub is closed. Desktop layout from 900 px wide, compact below.
class LiveToolsScreen : public Screen {
    Q_OBJECT
public:
    // music defaults to the application's BackgroundMusicService.
    explicit LiveToolsScreen(BackgroundMusicService* music = nullptr, QWidget* parent = nullptr);
    ~LiveToolsScreen() override;

    bool musicOn() const { return musicOn_; }
    QCoro::Task<> startMusic();
    QCoro::Task<> toggleMusic();

    bool isDesktopLayout() const;
    // The widgets of the layout in use.
    MusicButton* musicButton() const;
    ToolsGrid* toolsGrid() const;

signals:
    void musicOnChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveStack() override;

private:
    struct Layout {
        QWidget* root = nullptr;
        MusicButton* music = nullptr;
        ToolsGrid* grid = nullptr;
    };
    Layout buildDesktop();
    Layout buildCompact();
    void applyLayout();
    void setMusicOn(bool on);
    void stopMusic();
    const Layout& active() const;

    BackgroundMusicService* music_;
    bool musicOn_ = false;
    bool musicStopped_ = false;
    Backdrop backdrop_;
    Layout desktop_;
    Layout compact_;
};

}  // namespace vorela
