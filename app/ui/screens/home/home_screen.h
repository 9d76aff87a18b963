#pragma once

#include "ui/navigation/screen.h"

namespace vorela {

// The root screen: the three big entries and the information screens.
class HomeScreen : public Screen {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget* parent = nullptr);

    // Opens screen above the home screen.
    void open(Screen* screen);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorela
