#pragma once

#include "modules/video_editor/widgets/panels/tool_panel_base.h"

class QLabel;
class QPushButton;

namespace vorela {

class RangeSlider;

// The compact "trim" tool: the trim range of the main video on a
// two-thumb slider, and "Recortar video" under it.
class TrimPanel : public ToolPanelBase {
    Q_OBJECT
public:
    TrimPanel(const VideoEditorContext& context, QWidget* parent);

    // "0:02  →  0:09   ·   Duración: 0:07"
    static QString rangeText(double start, double end);

protected:
    void refresh() override;

private:
    QLabel* times_;
    RangeSlider* slider_;
    QPushButton* trim_;
};

}  // namespace vorela
