#pragma once

#include <QList>

#include "modules/video_editor/widgets/panels/tool_panel_base.h"

namespace vorela {

class DesktopListActionButton;

// The desktop "trim" tool: the clip commands of the timeline as a list of
// action rows, each enabled by its command's rule.
class DesktopEditingActionsPanel : public ToolPanelBase {
    Q_OBJECT
public:
    DesktopEditingActionsPanel(const VideoEditorContext& context, QWidget* parent);

protected:
    void refresh() override;

private:
    QList<DesktopListActionButton*> rows_;
};

}  // namespace vorela
