#include "ui/screens/home/home_tip_slot.h"

#include "core/platform/services.h"
#include "ui/decor/desktop_tip_card.h"

namespace vorela {

// Today's tip, by the registered clock (tests and screenshots fix the day).
QWidget* makeHomeTipCard(QWidget* parent) { return new DesktopTipCard(services().clock->now().date(), parent); }

}  // namespace vorela
