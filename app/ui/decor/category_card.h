#pragma once

#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace vorela {

namespace paint {
class GlowCache;
}

// One of the big entries of the home screen: icon tile, title (at most two
// lines) with an optional upper-case badge, description (at most three
// lines) and a chevron. Hovering turns the border pink, lights a glow and
// grows the chevron, animated over 180 ms. The glow spills outside the
// card, so the card's container paints it (paintCategoryCardGlows).
class CategoryCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHoverMs = 180;
    static constexpr double kRadius = 24;

    CategoryCard(const QString& icon, const QString& title, const QString& description,
                 std::function<void()> onTap, const QString& badge = {}, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString description() const { return description_; }
    QString badge() const { return badge_; }
    QString icon() const { return icon_; }

    bool hovered() const { return hovered_; }
    // Sets the hover flag (only when it changes) and animates towards it.
    void setHovered(bool hovered);
    // 0 (resting) .. 1 (hovered), animated.
    double hoverProgress() const { return progress_; }
    QColor borderColor() const;
    double borderWidth() const;
    double chevronScale() const;

    // Runs onTap, as a click does.
    void tap();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void hoverProgressChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Metrics;
    Metrics metricsFor(int width) const;

    QString icon_;
    QString title_;
    QString description_;
    QString badge_;
    std::function<void()> onTap_;
    bool hovered_ = false;
    bool pressed_ = false;
    double progress_ = 0.0;
    QVariantAnimation* hoverAnimation_;
};

// Paints the hover glow of every CategoryCard child of container, beneath
// the cards (call from the container's paintEvent).
void paintCategoryCardGlows(QPainter& painter, const QWidget* container, paint::GlowCache& glows);

}  // namespace vorela
