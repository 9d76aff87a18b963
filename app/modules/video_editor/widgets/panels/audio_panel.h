#pragma once

#include <QList>

#include "modules/video_editor/widgets/panels/tool_panel_base.h"

class QLabel;
class QPushButton;

namespace vorela {

class AudioEffectsPanel;
class CollapsibleSection;
class IconButton;
class PanelSwitch;
class ValueCard;
class ValueSlider;

// The "audio" tool (both layouts): music, levels, where the music enters
// and which fragment plays, and the effect chain of the clip being edited,
// all in the open audio draft; "Vista previa" listens to the fragment and
// "Aplicar" commits the draft.
class DesktopAudioToolPanel : public ToolPanelBase {
    Q_OBJECT
public:
    DesktopAudioToolPanel(const VideoEditorContext& context, QWidget* parent);

    // The section that is open ("source", "volume", "placement", "effects"),
    // empty when all are closed.
    QString openSection() const;
    void toggleSection(const QString& key);

protected:
    void refresh() override;

private:
    QWidget* buildSource();
    QWidget* buildVolume();
    QWidget* buildPlacement();
    void setOffset(double seconds);
    void setMusicRange(double start, double end);

    QLabel* editing_;
    QList<CollapsibleSection*> sections_;
    // source
    QPushButton* pick_;
    IconButton* removeMusic_;
    // volume
    QLabel* videoVolumeText_;
    QLabel* musicVolumeText_;
    IconButton* mute_;
    ValueSlider* videoVolume_;
    ValueSlider* musicVolume_;
    // placement
    QWidget* placement_;
    QLabel* placementText_;
    ValueCard* entry_;
    ValueSlider* offset_;
    QLabel* offsetValue_;
    QPushButton* atStart_;
    QPushButton* atEnd_;
    QLabel* fragmentText_;
    ValueCard* musicStart_;
    ValueSlider* musicStartSlider_;
    ValueCard* musicEnd_;
    ValueSlider* musicEndSlider_;
    QPushButton* wholeFile_;
    PanelSwitch* loop_;
    // effects
    AudioEffectsPanel* effects_;
    QPushButton* listen_;
    QPushButton* apply_;
};

}  // namespace vorela
