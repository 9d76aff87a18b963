/*
 * Builds the preview region: the video above, taking the spare height, and the playback bar below
 * it at its own height. Both children work on the session and playback passed in through the
 * context. The bar's export and share signals are turned into tool taps on the session, the same
 * call that choosing a tool makes.
 */
#include <QEvent>
#include <QVBoxLayout>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/premium_playback_bar.h"
#include "modules/video_editor/widgets/preview/video_preview.h"

namespace vorela {

namespace {

// The preview over its playback bar. The bar offers undo and redo in the
// desktop layout (a window at least 900 wide); the compact layout has them
// elsewhere.
class PreviewArea : public QWidget {
public:
    PreviewArea(const VideoEditorContext& context, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("videoEditorPreviewArea"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        preview_ = new VideoPreview(context.session, context.playback, this);
        bar_ = new PremiumPlaybackBar(context.session, context.playback, this);
        column->addWidget(preview_, 1);
        column->addWidget(bar_);
        // The lambdas capture this pointer by value; capturing the context by reference would tie
        // them to the caller's struct.
        EditorSession* session = &context.session;
        connect(bar_, &PremiumPlaybackBar::exportRequested, this,
                [session] { session->handleBottomToolTap(QStringLiteral("export")); });
        connect(bar_, &PremiumPlaybackBar::shareRequested, this,
                [session] { session->handleBottomToolTap(QStringLiteral("share")); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Measures the top-level window, not this widget, which is narrower than the window in the
        // desktop layout.
        bar_->setUndoRedoShown(window()->width() >= 900);
    }

private:
    VideoPreview* preview_;
    PremiumPlaybackBar* bar_;
};

}  // namespace

QWidget* createPreviewArea(const VideoEditorContext& context, QWidget* parent) {
    return new PreviewArea(context, parent);
}

}  // namespace vorela
