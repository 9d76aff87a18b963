#pragma once

#include <QPixmap>
#include <QWidget>

#include "core/models/tool_item.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

// One tool of the hub's grid: a 78 px disc with the tool's icon and its
// name below. A click opens the tool.
class ToolCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisc = 78;
    static constexpr int kIcon = 58;

    explicit ToolCard(ToolItem item, QWidget* parent = nullptr);

    const ToolItem& item() const { return item_; }
    // Opens the tool's first screen above the hub, or says that the tool is
    // coming soon when the name matches no tool.
    void handleTap();
    void showMessage(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Screen* screen() const;

    ToolItem item_;
    QPixmap icon_;
    bool hovered_ = false;
    bool pressed_ = false;
    paint::GlowCache glows_;
};

}  // namespace vorela
