#pragma once

#include "ui/navigation/screen.h"

namespace vorela {

class TitleBar;

// Stand-in for an area that is not available yet: its title, a back
// button and a short note.
class PlaceholderScreen : public Screen {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    TitleBar* titleBar() const { return titleBar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TitleBar* titleBar_;
};

}  // namespace vorela
