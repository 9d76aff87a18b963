/*
 * Lets the user pick a start and an end on a slider and cut the main video to them. A drag writes
 * the range to the session and previews the start frame, and the session's change signal brings
 * the stored range back through refresh(). The slider and the label are therefore a view of the
 * session's trimRange, not a second copy to keep in step.
 */
#include "modules/video_editor/widgets/panels/trim_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "modules/video_editor/widgets/panels/range_slider.h"

namespace vorela {

QString TrimPanel::rangeText(double start, double end) {
    return panel_kit::minutesSeconds(start) + QStringLiteral("  →  ") + panel_kit::minutesSeconds(end) +
           QStringLiteral("   ·   Duración: ") + panel_kit::minutesSeconds(end - start);
}

TrimPanel::TrimPanel(const VideoEditorContext& context, QWidget* parent) : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("TrimPanel"));
    column()->addWidget(panel_kit::title(QStringLiteral("Recorte"), this));
    times_ = panel_kit::heading(QString(), this);
    times_->setObjectName(QStringLiteral("trimTimes"));
    column()->addWidget(times_);
    slider_ = new RangeSlider(this);
    slider_->setObjectName(QStringLiteral("trimRange"));
    column()->addWidget(slider_);
    trim_ = panel_kit::button(QStringLiteral("content_cut"), QStringLiteral("Recortar video"), true, this);
    column()->addWidget(trim_);
    column()->addStretch(1);

    connect(slider_, &RangeSlider::moved, this, [this](double start, double end) {
        // Moves reported while refresh() sets the slider are dropped, so shown values are not
        // written back as edits.
        if (refreshing()) return;
        session().setTrimRange({start, end});
        playback().previewAt(start);
    });
    connect(slider_, &RangeSlider::released, this, [this](double start, double) { playback().previewAt(start); });
    connect(trim_, &QPushButton::clicked, this, [this] {
        auto trimming = session().trimVideo();
        Q_UNUSED(trimming);
    });
    refreshNow();
}

void TrimPanel::refresh() {
    const bool isReady = ready();
    const TimeRange range = session().state().timeline.trimRange;
    // The maximum goes first, so the range is set against the length of the current video. The
    // text reads the slider back, so it matches what the thumbs show.
    slider_->setMaximum(session().loadedVideoSeconds());
    slider_->setRange(range.start, range.end);
    times_->setText(rangeText(slider_->start(), slider_->end()));
    slider_->setEnabled(isReady);
    trim_->setEnabled(isReady);
}

}  // namespace vorela
