#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace vorela {

class IconButton;

// The three heights the compact layout's timeline panel rests at.
struct TimelinePanelStops {
    double min = 0;
    double mid = 0;
    double max = 0;

    // available: the height the panel lives in; topInset: the system inset.
    static TimelinePanelStops forHeight(double available, double topInset = 0);
    double clamp(double height) const;
    bool atLowest(double height) const { return height <= min + 2; }
    bool atHighest(double height) const { return height >= max - 2; }
    // Where "Bajar timeline", "Subir timeline" and a tap on the handle go.
    double lowered(double height) const;
    double raised(double height) const;
    double tapped(double height) const;
    // Where a drag ending at height with this upward speed (pixels per
    // second, negative downward) goes: a fling beyond 500 moves one stop,
    // otherwise the nearest stop (the lower one on a tie).
    double released(double height, double upwardSpeed) const;
};

// The compact layout's timeline panel, anchored to the bottom edge: a
// 54-high handle row ("Bajar timeline", a grip, "Subir timeline") that can be
// tapped or dragged, over the panel's content. Height changes animate over
// 240 ms (ease-out cubic) except while dragging.
class SlidingTimelinePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHandleHeight = 54;
    static constexpr int kFlingSpeed = 500;

    explicit SlidingTimelinePanel(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    // The space the panel may use (the screen's height below its header)
    // and the top inset; keeps the current height within the new stops.
    void setAvailableHeight(double available, double topInset = 0);
    TimelinePanelStops stops() const { return stops_; }
    // The height the panel shows now (while animating, the animated one).
    double currentHeight() const { return current_; }
    // The stored target (0 = unset: the lowest stop).
    double storedHeight() const { return stored_; }
    bool isDragging() const { return dragging_; }
    void moveTo(double height, bool animated = true);
    // Lowers the panel to its handle row, below every stop, so that a tool's
    // panel above it has room; the user's next move (a tap, a drag, "Subir
    // timeline") brings it back to the stops.
    void tuck(bool animated = true);
    bool isTucked() const { return tucked_; }

    IconButton* lowerButton() const { return lower_; }
    IconButton* raiseButton() const { return raise_; }

signals:
    // The shown height changed: the owner moves the panel's top.
    void heightChanged(double height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setCurrent(double height);
    void animateTo(double height, bool animated);
    void syncButtons();

    TimelinePanelStops stops_;
    double stored_ = 0;
    double current_ = 0;
    bool dragging_ = false;
    bool tucked_ = false;
    bool pressed_ = false;
    double pressY_ = 0;
    double pressHeight_ = 0;
    double lastY_ = 0;
    double speed_ = 0;  // upward, pixels per second
    QElapsedTimer moveClock_;
    QPointer<QWidget> content_;
    IconButton* lower_;
    IconButton* raise_;
    QVariantAnimation* animation_;
};

}  // namespace vorela
