#pragma once

#include <QList>

#include "modules/video_editor/widgets/panels/tool_panel_base.h"

class QLineEdit;
class QPushButton;
class QScrollArea;
class QHBoxLayout;
class QLabel;

namespace vorela {

class IconButton;
class PanelSwitch;
class SmallChoiceChip;
class ValueSlider;
class VideoWatermarkElement;

// The "watermark" tool: the marks of the selected video clip (or of the
// whole project) being edited as the open draft: add, choose, edit the
// chosen one, remove, apply.
class WatermarkPanel : public ToolPanelBase {
    Q_OBJECT
public:
    WatermarkPanel(const VideoEditorContext& context, QWidget* parent);

    // The chip text of the element at index: its trimmed text, or "Dato "
    // and its 1-based position when that is empty.
    static QString chipLabel(const QString& text, int index);

protected:
    void refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The element the controls show: the chosen one, else the default.
    VideoWatermarkElement shownElement() const;
    void sendElement(const VideoWatermarkElement& element);
    void rebuildChips(const QStringList& labels);

    QPushButton* add_;
    IconButton* removeSelected_;
    QScrollArea* chipStrip_;
    QWidget* chipRow_;
    QHBoxLayout* chipLayout_;
    QList<SmallChoiceChip*> chips_;
    QStringList chipLabels_;
    QWidget* editor_;
    QLineEdit* text_;
    PanelSwitch* outline_;
    PanelSwitch* repeated_;
    struct SliderRow {
        ValueSlider* slider;
        QLabel* value;
    };
    QList<SliderRow> sliders_;
    QPushButton* removeAll_;
    QPushButton* apply_;
};

}  // namespace vorela
