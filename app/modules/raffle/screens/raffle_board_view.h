#pragma once

#include <QStringList>
#include <QImage>
#include <QWidget>

#include "ui/paint/band_balance.h"

namespace vorela {

// The participants board: the names in play under "Participantes activos"
// (or "Finalistas", in pink with every tile highlighted, in the final round)
// and, once someone was eliminated, "Eliminados" newest first, struck
// through. Painted rows, only those in view, so thousands of names stay
// cheap; the widget is as tall as its rows (put it in a scroll area).
class RaffleBoardView : public QWidget {
    Q_OBJECT
public:
    explicit RaffleBoardView(QWidget* parent = nullptr);

    void setBoard(const QStringList& active, const QStringList& eliminated, bool finalRound);
    const QStringList& active() const { return active_; }
    const QStringList& eliminated() const { return eliminated_; }
    bool isFinalRound() const { return finalRound_; }
    QString activeTitle() const;

    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        enum Kind { title, tile, emptyText, gap } kind;
        int section;  // 0 active, 1 eliminated
        int index;
        double top;
        double height;
    };
    QList<Row> layoutRows() const;
    // The rows that reach into `area` (widget coordinates).
    std::pair<QList<Row>::const_iterator, QList<Row>::const_iterator> rowsWithin(const QRect& area) const;
    int tileStyle(const Row& row) const;  // 0 active, 1 eliminated, 2 finalist
    QRectF tileBox(const Row& row) const;
    // The titles, numbers and names of the rows within `area`.
    void paintWords(QPainter& painter, const QRect& area) const;
    void relayout();
    const QImage& tileFrame(const QSizeF& size, int style, qreal dpr);

    QStringList active_;
    QStringList eliminated_;
    bool finalRound_ = false;
    QList<Row> rows_;
    double totalHeight_ = 0;
    struct TileFrame {
        QImage image;
        QSizeF size;
        qreal dpr = 0;
    };
    TileFrame tileFrames_[3];
    paint::BandBalance bands_;  // where the frame is cut into bands of rows
};

}  // namespace vorela
