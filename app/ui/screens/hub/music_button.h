#pragma once

#include "ui/kit/buttons.h"

namespace vorela {

// The hub's music switch: a note tinted cyan while the music plays, a
// crossed note in lavender while it is off. Its tooltip opens beside the
// button, towards the window's inside, never over the heading below it.
class MusicButton : public IconButton {
    Q_OBJECT
public:
    static constexpr int kTooltipGap = 8;

    explicit MusicButton(QWidget* parent = nullptr);
    void setMusicOn(bool on);
    bool musicOn() const { return on_; }

    // Where the tooltip of the given size goes, in global coordinates: left
    // of the button and centred on it, or right of it when the window has
    // no room on the left.
    QRect tooltipGeometry(QSize tooltipSize) const;

protected:
    bool event(QEvent* event) override;

private:
    bool on_ = true;
};

}  // namespace vorela
