#pragma once

#include <QTimer>
#include <QWidget>

namespace vorela {

// The translucent cover shown while the editor works: a spinner, what is
// being done and a reassurance. It lets every click through: the screen's
// own commands decide what may start while busy.
class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    explicit BusyOverlay(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const { return message_; }
    static QString reassurance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString message_;
    QTimer spin_;
    double phase_ = 0;
};

}  // namespace vorela
