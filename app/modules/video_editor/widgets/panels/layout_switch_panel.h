#pragma once

#include <QWidget>

namespace vorela {

// Shows one of two panels by the window's layout: the desktop one when
// the window is at least 900 pixels wide, else the compact one.
class LayoutSwitchPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesktopMinimumWidth = 900;

    LayoutSwitchPanel(QWidget* desktop, QWidget* compact, QWidget* parent);
    QWidget* desktopPanel() const { return desktop_; }
    QWidget* compactPanel() const { return compact_; }
    bool showsDesktop() const { return !desktop_->isHidden(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    QWidget* desktop_;
    QWidget* compact_;
    QWidget* watchedWindow_ = nullptr;
};

}  // namespace vorela
