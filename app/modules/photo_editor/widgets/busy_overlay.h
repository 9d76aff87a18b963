#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace vorela {

// The translucent cover shown while the editor works: a spinner, what is
// being done, how far it is when that is known, a reassurance and, for work
// that can stop, "Cancelar". It lets every click through: the screen's own
// commands decide what may start while busy. The cancel button is a sibling
// laid over the card, since the cover itself takes no clicks.
class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    explicit BusyOverlay(QWidget* parent = nullptr);
    ~BusyOverlay() override;

    void setMessage(const QString& message);
    QString message() const { return message_; }
    // 0..1, or none for a spinner alone.
    void setProgress(std::optional<double> fraction);
    std::optional<double> progress() const { return progress_; }
    void setCancellable(bool cancellable);
    QPushButton* cancelButton() const { return cancel_; }
    static QString reassurance();

signals:
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QRectF cardRect() const;
    void placeCancel();

    QString message_;
    std::optional<double> progress_;
    bool cancellable_ = false;
    QPointer<QPushButton> cancel_;
    QTimer spin_;
    double phase_ = 0;
};

}  // namespace vorela
