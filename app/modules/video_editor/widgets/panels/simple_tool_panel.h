#pragma once

#include <QList>
#include <functional>

#include "modules/video_editor/widgets/panels/tool_panel_base.h"

namespace vorela {

class PremiumButton;

// One button of a simple panel: icon, label, what it runs.
struct PanelAction {
    QString glyph;
    QString label;
    std::function<void()> action;
};

// A title, a description and a wrapping row of large buttons (the
// "rotate" tool, the compact "social" tool).
class SimpleToolPanel : public ToolPanelBase {
    Q_OBJECT
public:
    SimpleToolPanel(const VideoEditorContext& context, const QString& title, const QString& description,
                    const QString& glyph, QList<PanelAction> actions, QWidget* parent);

    // "Girar y voltear": quarter turns and mirroring of the selected clip.
    static SimpleToolPanel* rotation(const VideoEditorContext& context, QWidget* parent);
    // "Formatos para redes": the project's canvas shapes, applied at once.
    static SimpleToolPanel* socialFormats(const VideoEditorContext& context, QWidget* parent);

protected:
    void refresh() override;

private:
    QList<PremiumButton*> buttons_;
};

}  // namespace vorela
