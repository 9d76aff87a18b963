#pragma once

#include <QWidget>

namespace vorela {

// The timeline surface before a video is loaded: "Agrega un video para
// comenzar".
class TimelinePlaceholder : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 190;
    explicit TimelinePlaceholder(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorela
