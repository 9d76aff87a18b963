#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;
class QVariantAnimation;

namespace vorela {

// What the status line shows.
struct StatusLineState {
    QString text;                     // the status, or the export's phase and percentage
    bool working = false;             // a long task runs: a progress bar shows
    std::optional<double> progress;   // 0..1; none: indeterminate
    QString detail;                   // "Procesados 0:12 de 0:40 · Quedan 0:31"
    bool cancellable = false;         // "Cancelar" shows
    bool operator==(const StatusLineState&) const = default;
};

// The editor's status and busy line: the status text; while a task runs a
// progress bar, the time processed and left, and "Cancelar".
class WorkspaceStatusLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    explicit WorkspaceStatusLine(QWidget* parent = nullptr);

    void setState(const StatusLineState& state);
    const StatusLineState& state() const { return state_; }
    QPushButton* cancelButton() const { return cancel_; }
    QSize sizeHint() const override { return {600, kHeight}; }

signals:
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StatusLineState state_;
    QPushButton* cancel_;
    QVariantAnimation* sweep_;  // the indeterminate bar
    double sweepPhase_ = 0;
};

}  // namespace vorela
