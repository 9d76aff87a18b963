#pragma once

#include <QAbstractButton>

namespace vorela {

// A row of the desktop sidebar: icon, title, subtitle and chevron; the
// whole row is the button.
class SideAction : public QAbstractButton {
    Q_OBJECT
public:
    SideAction(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString icon_;
    QString title_;
    QString subtitle_;
    bool hovered_ = false;
};

}  // namespace vorela
