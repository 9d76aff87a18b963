#pragma once

#include "ui/kit/buttons.h"

namespace vorela {

// The hub's music switch: a note tinted cyan while the music plays, a
// crossed note in lavender while it is off.
class MusicButton : public IconButton {
    Q_OBJECT
public:
    explicit MusicButton(QWidget* parent = nullptr);
    void setMusicOn(bool on);
    bool musicOn() const { return on_; }

private:
    bool on_ = true;
};

}  // namespace vorela
