#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/widgets/panels/audio_panel.h"
#include "modules/video_editor/widgets/panels/censor_panels.h"
#include "modules/video_editor/widgets/panels/edit_actions_panel.h"
#include "modules/video_editor/widgets/panels/layout_switch_panel.h"
#include "modules/video_editor/widgets/panels/simple_tool_panel.h"
#include "modules/video_editor/widgets/panels/social_format_menu.h"
#include "modules/video_editor/widgets/panels/trim_panel.h"
#include "modules/video_editor/widgets/panels/watermark_panel.h"

namespace vorela {

QWidget* createToolPanel(const QString& tool, const VideoEditorContext& context, QWidget* parent) {
    if (tool == QLatin1String("export") || tool == QLatin1String("share")) return nullptr;
    if (tool == QLatin1String("audio")) return new DesktopAudioToolPanel(context, parent);
    if (tool == QLatin1String("rotate")) return SimpleToolPanel::rotation(context, parent);
    if (tool == QLatin1String("watermark")) return new WatermarkPanel(context, parent);
    if (tool == QLatin1String("social")) {
        return new LayoutSwitchPanel(new SocialTimelineMenu(context, nullptr),
                                     SimpleToolPanel::socialFormats(context, nullptr), parent);
    }
    if (tool == QLatin1String("censor")) {
        return new LayoutSwitchPanel(new CensorTimelineMenu(context, nullptr), new CensorPanel(context, nullptr), parent);
    }
    // "trim" and any other tool: the clip commands, or the trim range.
    return new LayoutSwitchPanel(new DesktopEditingActionsPanel(context, nullptr), new TrimPanel(context, nullptr),
                                 parent);
}

}  // namespace vorela
