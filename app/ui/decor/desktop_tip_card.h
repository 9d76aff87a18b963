#pragma once

#include <QAbstractButton>
#include <QDate>

#include "core/data/daily_tip.h"

namespace vorela {

// The "tip of the day" card at the foot of the desktop home workspace:
// a violet card with the day's category, title and the start of its text.
// Clicking it opens the whole tip in a dialog.
class DesktopTipCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit DesktopTipCard(QDate date = QDate::currentDate(), QWidget* parent = nullptr);

    const DailyTip& tip() const { return tip_; }
    // "Consejo del día · " + category.
    QString headerText() const;
    // Title, ": " and text; shown on at most two lines.
    QString bodyText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    // Opens the tip dialog (what a click does).
    void openDialog();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DailyTip tip_;
    bool hovered_ = false;
};

}  // namespace vorela
