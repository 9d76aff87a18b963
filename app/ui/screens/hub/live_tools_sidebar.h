#pragma once

#include <QPixmap>
#include <QWidget>

namespace vorela {

class BackButton;
class MusicButton;

// An icon and a short text on a faint panel.
class DesktopHint : public QWidget {
    Q_OBJECT
public:
    DesktopHint(const QString& icon, const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QString text_;
};

// The hub's desktop sidebar: back and music buttons, logo, title, hints and
// the small brand footer.
class LiveToolsSidebar : public QWidget {
    Q_OBJECT
public:
    explicit LiveToolsSidebar(QWidget* parent = nullptr);
    BackButton* backButton() const { return back_; }
    MusicButton* musicButton() const { return music_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackButton* back_;
    MusicButton* music_;
};

// The logo at a fixed height, keeping its aspect ratio.
class LogoView : public QWidget {
    Q_OBJECT
public:
    explicit LogoView(int height, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap logo_;
    int height_;
};

}  // namespace vorela
