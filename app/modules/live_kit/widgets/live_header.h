#pragma once

#include <QWidget>

class QHBoxLayout;

namespace vorela {
class BackButton;
}

namespace vorela::live {

class PlainLabel;

// The header row of the live-tool screens: a back button at the left, the
// title centred on one line with an ellipsis (plain text), an optional
// subtitle under it, and actions at the right.
class LiveHeader : public QWidget {
    Q_OBJECT
public:
    LiveHeader(const QString& title, int titlePixelSize, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Shown when the title is empty.
    void setTitleFallback(const QString& fallback);
    QString shownTitle() const;
    void setSubtitle(const QString& subtitle);
    PlainLabel* titleLabel() const { return title_; }
    PlainLabel* subtitleLabel() const { return subtitle_; }
    BackButton* backButton() const { return back_; }
    void addAction(QWidget* action);
    // Puts widget in the title's place (for titles painted by the screen).
    void setCentre(QWidget* widget);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BackButton* back_;
    PlainLabel* title_;
    PlainLabel* subtitle_;
    QWidget* centre_ = nullptr;
    QWidget* actions_;
    QHBoxLayout* actionsLayout_;
};

}  // namespace vorela::live
