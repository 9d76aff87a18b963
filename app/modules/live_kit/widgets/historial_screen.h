#pragma once

#include <QList>

#include "modules/live_kit/draw_log.h"
#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

class QPushButton;

namespace vorela::live {

class DrawLogView;
class EmptyStateCard;
class LiveHeader;

// "Historial": the draws of the live tools, newest first (all tools, or
// only `tool` when given), and "Exportar CSV", which writes the list shown
// to the documents folder ("VORELA/historial-sorteos-<fecha>.csv").
class HistorialScreen : public Screen {
    Q_OBJECT
public:
    explicit HistorialScreen(const QString& tool = QString(), QWidget* parent = nullptr);

    const QList<DrawRecord>& records() const { return records_; }
    // Writes the CSV; the path written, or nothing on failure (a message
    // says which).
    std::optional<QString> exportCsv();
    QPushButton* exportButton() const { return export_; }
    void reload();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString tool_;
    QList<DrawRecord> records_;
    Backdrop backdrop_;
    LiveHeader* header_;
    DrawLogView* view_;
    EmptyStateCard* empty_;
    QPushButton* export_;
};

// The painted list of draws (one row each: result, tool and list, date,
// seed and entrant count). Only the rows in view are painted.
class DrawLogView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 76;
    explicit DrawLogView(QWidget* parent = nullptr);
    void setRecords(const QList<DrawRecord>& records);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<DrawRecord> records_;
};

}  // namespace vorela::live
