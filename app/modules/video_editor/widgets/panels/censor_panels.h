#pragma once

#include "modules/video_editor/widgets/panels/tool_panel_base.h"

class QLabel;
class QPushButton;

namespace vorela {

class CensorSettings;
class IconButton;

// The desktop "censor" tool: automatic face censor or hand-drawn areas for
// the video clip the menu was opened on. "Manual" turns drawing on (the
// rectangles are drawn on the preview); the areas and settings stay a
// draft until applied.
class CensorTimelineMenu : public ToolPanelBase {
    Q_OBJECT
public:
    CensorTimelineMenu(const VideoEditorContext& context, QWidget* parent);

protected:
    void refresh() override;

private:
    IconButton* close_;
    QPushButton* automatic_;
    QPushButton* manual_;
    QLabel* hint_;
    CensorSettings* settings_;
    QPushButton* apply_;
    IconButton* undo_;
    IconButton* cancel_;
};

// The compact "censor" tool: face pixelation with the shared settings.
class CensorPanel : public ToolPanelBase {
    Q_OBJECT
public:
    CensorPanel(const VideoEditorContext& context, QWidget* parent);

protected:
    void refresh() override;

private:
    CensorSettings* settings_;
    QPushButton* apply_;
};

}  // namespace vorela
