#pragma once

#include <QList>
#include <QWidget>

#include "core/models/tool_item.h"
#include "ui/screens/hub/tools_grid_layout.h"

namespace vorela {

class ToolCard;

// The catalogue's tools in a grid whose columns and cell shape follow the
// available width (toolsGridLayout).
class ToolsGrid : public QWidget {
    Q_OBJECT
public:
    explicit ToolsGrid(const QList<ToolItem>& items = toolCatalogue(), QWidget* parent = nullptr);

    QList<ToolCard*> cards() const { return cards_; }
    ToolsGridLayout currentLayout() const { return toolsGridLayout(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<ToolCard*> cards_;
};

}  // namespace vorela
