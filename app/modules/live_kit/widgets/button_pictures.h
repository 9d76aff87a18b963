#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>

class QAbstractButton;

namespace vorela::live {

// Keeps a picture of each watched button and copies it when the button is
// repainted, as long as nothing its look depends on changed (text, icon,
// checked, pressed, hovered, enabled, focus, size, ratio, style sheet, font,
// palette). Buttons drawn through style sheets cost a good part of a frame
// when a screen behind them animates and Qt repaints them with it; a copy
// costs almost nothing. The picture is painted by the button itself, so it
// looks exactly as painting in place.
class ButtonPictures : public QObject {
public:
    explicit ButtonPictures(QObject* parent = nullptr);

    void watch(QAbstractButton* button);

    // How many pictures were painted (tests, benchmarks).
    int builds() const { return builds_; }

    // Everything a picture depends on.
    struct Look {
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        int state = 0;
        QSize size;
        qreal dpr = 0;
        QPointF phase;
        QString styleSheet;
        QFont font;
        qint64 palette = 0;
        bool operator==(const Look&) const = default;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Picture {
        Look look;
        QImage image;
    };
    const QImage& picture(QAbstractButton* button, qreal dpr, QPointF phase);

    QHash<const QObject*, Picture> pictures_;
    const QObject* painting_ = nullptr;
    int builds_ = 0;
};

}  // namespace vorela::live
