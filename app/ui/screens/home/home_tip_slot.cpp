#include "ui/screens/home/home_tip_slot.h"

#include "ui/decor/desktop_tip_card.h"

namespace vorela {

QWidget* makeHomeTipCard(QWidget* parent) { return new DesktopTipCard(QDate::currentDate(), parent); }

}  // namespace vorela
