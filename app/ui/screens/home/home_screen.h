#pragma once

#include <optional>

#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"
#include "ui/screens/home/home_destinations.h"

namespace vorela {

class DesktopHome;
class MobileHome;

// The root screen: the photo and video editors, the live-tools hub and the
// information screens. Desktop layout from 960 px wide, compact below.
class HomeScreen : public Screen {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget* parent = nullptr);

    // Opens screen above the home screen.
    void open(Screen* screen);
    void openDestination(HomeDestination destination);

    bool isDesktopLayout() const;
    // The layouts are built the first time they are needed.
    DesktopHome* desktopHome() const { return desktop_; }
    MobileHome* mobileHome() const { return mobile_; }

    // Freezes the header animation at a clock value (screenshots, tests).
    void setHeaderClockValue(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();

    Backdrop backdrop_;
    DesktopHome* desktop_ = nullptr;
    MobileHome* mobile_ = nullptr;
    std::optional<double> frozenClock_;
};

}  // namespace vorela
