#pragma once

#include <QDialog>

#include "core/data/daily_tip.h"

namespace vorela {

// The whole tip of the day: bulb and title, the category as a pill, the
// full text, a note and one "Entendido" button that closes it.
class DesktopTipCardDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;

    explicit DesktopTipCardDialog(const DailyTip& tip, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorela
