#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "ui/screens/home/home_destinations.h"

namespace vorela {

class CategoryCardWrap;
class HomeHeader;

// A bottom action of the compact home: icon and upper-case label.
class BottomActionButton : public QAbstractButton {
    Q_OBJECT
public:
    BottomActionButton(const QString& icon, const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString icon_;
    bool hovered_ = false;
};

// "AYUDA" and "ACERCA DE" at the foot of the compact home.
class HomeBottomActions : public QWidget {
    Q_OBJECT
public:
    explicit HomeBottomActions(QWidget* parent = nullptr);

signals:
    void openRequested(vorela::HomeDestination destination);
};

// The compact layout, one column at most 720 px wide.
class MobileHome : public QWidget {
    Q_OBJECT
public:
    explicit MobileHome(QWidget* parent = nullptr);
    HomeHeader* header() const { return header_; }
    CategoryCardWrap* cards() const { return cards_; }

signals:
    void openRequested(vorela::HomeDestination destination);

private:
    HomeHeader* header_;
    CategoryCardWrap* cards_;
};

}  // namespace vorela
