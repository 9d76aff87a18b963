/*
 * Runs the update cycle that the tool panels share. A change signal from the session or the
 * playback leads to refreshNow(), which works out readiness, fades the panel and then calls the
 * subclass's refresh(). The constructor does not start that cycle itself, because refresh() is
 * pure virtual and the subclass's controls do not exist yet; the trim and watermark panels call
 * refreshNow() as the last step of their constructors.
 */
#include "modules/video_editor/widgets/panels/tool_panel_base.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include "core/platform/video_player.h"
#include "core/theme/palette.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

ToolPanelBase::ToolPanelBase(const VideoEditorContext& context, QWidget* parent)
    : QWidget(parent), session_(&context.session), playback_(&context.playback) {
    setAttribute(Qt::WA_StyledBackground, false);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(18, 18, 18, 18);
    column_->setSpacing(12);
    fade_ = new QGraphicsOpacityEffect(this);
    fade_->setOpacity(1.0);
    fade_->setEnabled(false);
    setGraphicsEffect(fade_);
    connect(session_, &EditorSession::changed, this, &ToolPanelBase::refreshNow);
    connect(playback_, &PlaybackController::changed, this, &ToolPanelBase::refreshNow);
}

bool ToolPanelBase::ready() const {
    const VideoPlayer* player = session_->mainPlayer();
    return player && player->isInitialized() && !session_->state().ui.busy;
}

void ToolPanelBase::refreshNow() {
    // A change signal raised while refresh() runs stops here, so updates cannot recurse.
    if (refreshing_) return;
    refreshing_ = true;
    const bool isReady = ready();
    // The effect is switched on only for fading, so a ready panel is painted directly instead of
    // through an offscreen pixmap.
    fade_->setEnabled(!isReady);
    fade_->setOpacity(isReady ? 1.0 : 0.5);
    refresh();
    refreshing_ = false;
}

void ToolPanelBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.08), 1));
    p.setBrush(palette::color(palette::surfaceNavy, 0.92));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace vorela
