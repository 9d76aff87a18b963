#pragma once

#include <QPixmap>
#include <QWidget>

#include "ui/paint/glow_cache.h"

namespace vorela {

// A faint purple diamond in a soft oval glow above the caption "Protege
// antes de publicar" between two short rules.
class LiveToolsBrandFooter : public QWidget {
    Q_OBJECT
public:
    enum class Size { Small, Large };
    static inline const QString kCaption = QStringLiteral("Protege antes de publicar");

    explicit LiveToolsBrandFooter(Size size, QWidget* parent = nullptr);
    Size footerSize() const { return size_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Size size_;
    QPixmap diamond_;
    paint::GlowCache glows_;
};

}  // namespace vorela
