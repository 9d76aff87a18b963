#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace vorela {

// Covers the navigator while screens change and animates snapshots of the
// outgoing and incoming screens. It swallows input until it is done, so a
// double click cannot open a screen twice.
class PageTransition : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Forward, Back, Fade };

    explicit PageTransition(QWidget* parent);

    void start(QPixmap from, QPixmap to, Kind kind, int durationMs);
    bool isRunning() const;
    void finish();
    // The picture of the screen coming in (empty when none is running).
    const QPixmap& incomingPicture() const { return to_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* animation_;
    QPixmap from_;
    QPixmap to_;
    Kind kind_ = Kind::Forward;
};

}  // namespace vorela
