/*
 * Builds a tool panel from a title, a hint and a wrapping row of large buttons, each running one
 * callable from its PanelAction. rotation() and socialFormats() are factories that fill in texts
 * and actions for the shared constructor. The actions call the editor session directly; the panel
 * itself keeps only the button list, which refresh() uses to enable or disable the whole row.
 */
#include "modules/video_editor/widgets/panels/simple_tool_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "ui/kit/material_icon.h"

namespace vorela {

SimpleToolPanel::SimpleToolPanel(const VideoEditorContext& context, const QString& title, const QString& description,
                                 const QString& glyph, QList<PanelAction> actions, QWidget* parent)
    : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("SimpleToolPanel"));
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new IconGlyph(glyph, 28, QColor::fromRgba(palette::cyan), this));
    head->addWidget(panel_kit::title(title, this), 1);
    column()->addLayout(head);
    column()->addWidget(panel_kit::hint(description, this));
    auto* grid = new QWidget(this);
    auto* flow = new FlowLayout(grid, 10);
    for (const PanelAction& action : actions) {
        auto* button = new PremiumButton(action.glyph, action.label, grid);
        // The connection keeps its own copy of the callable, so the actions list may go away after
        // construction. The callable must not be empty, since calling an empty std::function
        // throws.
        connect(button, &QAbstractButton::clicked, this, action.action);
        flow->addWidget(button);
        buttons_ << button;
    }
    column()->addWidget(grid);
    // The stretch takes the spare height, which keeps the header and buttons together at the top.
    column()->addStretch(1);
    // Has to follow the loop above, because refresh() walks buttons_ and would find nothing to set
    // before it is filled.
    refreshNow();
}

void SimpleToolPanel::refresh() {
    const bool isReady = ready();
    for (PremiumButton* button : buttons_) button->setEnabled(isReady);
}

SimpleToolPanel* SimpleToolPanel::rotation(const VideoEditorContext& context, QWidget* parent) {
    // The actions capture this pointer by value, not the context reference, which may be gone when
    // a button is clicked. The session must outlive the panel's buttons.
    EditorSession* s = &context.session;
    return new SimpleToolPanel(context, QStringLiteral("Girar y voltear"),
                               QStringLiteral("Corrige orientación o espejo del video."), QStringLiteral("rotate_right"),
                               {{QStringLiteral("rotate_right"), QStringLiteral("90°"), [s] { s->rotate90(); }},
                                {QStringLiteral("sync"), QStringLiteral("180°"), [s] { s->rotate180(); }},
                                {QStringLiteral("rotate_left"), QStringLiteral("270°"), [s] { s->rotate270(); }},
                                {QStringLiteral("flip"), QStringLiteral("Voltear H"), [s] { s->flipHorizontal(); }},
                                {QStringLiteral("swap_vert"), QStringLiteral("Voltear V"), [s] { s->flipVertical(); }}},
                               parent);
}

SimpleToolPanel* SimpleToolPanel::socialFormats(const VideoEditorContext& context, QWidget* parent) {
    EditorSession* s = &context.session;
    // Each button sets the project's canvas at once (one undo step), the
    // same canvas the desktop menu applies.
    const auto apply = [s](SocialFormat format) {
        // Returns a separate callable per format, holding its own copies of the pointer and the
        // format, so nothing refers to this local helper after the function returns. The calls
        // inside run in the order open, select, apply, which SocialTimelineMenu spreads over
        // separate clicks.
        return [s, format] {
            s->openSocialMenu();
            s->selectSocialFormat(format);
            s->applySocialFormat();
        };
    };
    // SocialFormat::source has no button here; SocialTimelineMenu lists it as well.
    return new SimpleToolPanel(context, QStringLiteral("Formatos para redes"),
                               QStringLiteral("Define el lienzo del proyecto sin ocultar el timeline."),
                               QStringLiteral("aspect_ratio"),
                               {{QStringLiteral("smartphone"), QStringLiteral("9:16"), apply(SocialFormat::vertical916)},
                                {QStringLiteral("crop_square"), QStringLiteral("1:1"), apply(SocialFormat::square11)},
                                {QStringLiteral("crop_16_9"), QStringLiteral("16:9"), apply(SocialFormat::landscape169)},
                                {QStringLiteral("crop_portrait"), QStringLiteral("4:5"), apply(SocialFormat::portrait45)}},
                               parent);
}

}  // namespace vorela
