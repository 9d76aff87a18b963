// The timeline region of the video editor: a placeholder card until a video
// is loaded, then the timeline, made anew for every new project.

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/platform/video_player.h"
#include "core/theme/palette.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/timeline/premium_editor_timeline.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {

QWidget* placeholderCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("timelinePlaceholder"));
    card->setMinimumHeight(190);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#timelinePlaceholder { background: rgba(17,20,51,0.85);"
                                       " border: 1px solid rgba(184,188,232,0.18); border-radius: 18px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(8);
    auto* icon = new IconGlyph(QStringLiteral("video_library"), 40, palette::color(palette::cyan), card);
    auto* title = new QLabel(QStringLiteral("Agrega un video para comenzar"), card);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 16px; font-weight: 700;"));
    auto* text = new QLabel(
        QStringLiteral("La línea de tiempo y sus herramientas se activarán al cargar el primer video."), card);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: #B8BCE8; font-size: 13px;"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    return card;
}

class TimelineArea : public QWidget {
    Q_OBJECT
public:
    TimelineArea(const VideoEditorContext& context, QWidget* parent)
        : QWidget(parent), session_(context.session), playback_(context.playback) {
        setObjectName(QStringLiteral("timelineArea"));
        stack_ = new QStackedLayout(this);
        stack_->setContentsMargins(0, 0, 0, 0);
        placeholder_ = placeholderCard(this);
        stack_->addWidget(placeholder_);
        connect(&session_, &EditorSession::changed, this, &TimelineArea::follow);
        follow();
    }

    // The lane under a point of this region, for files dropped on it.
    Q_INVOKABLE QString trackIdAt(QPoint point) const {
        if (!timeline_ || stack_->currentWidget() != scroll_) return {};
        return timeline_->trackIdAt(timeline_->mapFrom(this, point));
    }

private:
    // A primary player that is up (or an open panel) shows the timeline; a new
    // project gets a fresh one, so nothing of the old one's view state stays.
    void follow() {
        const VideoPlayer* player = session_.mainPlayer();
        const bool show = (player && player->isInitialized()) || session_.drafts().anyOpen();
        if (scroll_ && generation_ != session_.projectGeneration()) {
            scroll_->deleteLater();
            scroll_ = nullptr;
            timeline_ = nullptr;
        }
        if (show && !timeline_) {
            generation_ = session_.projectGeneration();
            QPointer<PlaybackController> playback(&playback_);
            // The region scrolls on its own when the host gives it less
            // height than the overview and the open detailed editor need.
            scroll_ = new QScrollArea(this);
            scroll_->setFrameShape(QFrame::NoFrame);
            scroll_->setWidgetResizable(true);
            scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
            scroll_->viewport()->setAutoFillBackground(false);
            timeline_ = new PremiumEditorTimeline(
                session_, [playback](double seconds) { if (playback) playback->previewAt(seconds); }, scroll_);
            timeline_->setAutoFillBackground(false);
            scroll_->setWidget(timeline_);
            stack_->addWidget(scroll_);
        }
        stack_->setCurrentWidget(show && scroll_ ? static_cast<QWidget*>(scroll_) : placeholder_);
    }

    EditorSession& session_;
    PlaybackController& playback_;
    QStackedLayout* stack_;
    QWidget* placeholder_;
    QPointer<QScrollArea> scroll_;
    QPointer<PremiumEditorTimeline> timeline_;
    int generation_ = -1;
};

}  // namespace

QWidget* createTimelineArea(const VideoEditorContext& context, QWidget* parent) {
    return new TimelineArea(context, parent);
}

}  // namespace vorela

#include "video_editor_timeline_area.moc"
