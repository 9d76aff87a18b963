#pragma once

#include <QAbstractButton>

namespace vorela {

// A round brand-pink button with a play or pause glyph.
class RoundPlayButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RoundPlayButton(int diameter = 48, QWidget* parent = nullptr);

    void setPlaying(bool playing);
    bool playing() const { return playing_; }
    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int diameter_;
    bool playing_ = false;
};

}  // namespace vorela
