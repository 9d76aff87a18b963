#pragma once

#include <QWidget>

#include "core/data/daily_tip.h"

namespace vorela {

// The whole tip of the day as a rounded card: bulb and title, the category
// as a pill, the full text, a note and one "Entendido" button that closes
// it. It is shown over a dimmed window by ModalOverlay (open()).
class DesktopTipCardDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;

    explicit DesktopTipCardDialog(const DailyTip& tip, QWidget* parent = nullptr);

    // Opens the card for tip over the window that holds anchor.
    static DesktopTipCardDialog* open(const DailyTip& tip, QWidget* anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorela
