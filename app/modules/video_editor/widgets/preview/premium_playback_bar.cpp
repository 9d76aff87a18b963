/*
 * Builds the transport bar and redraws its whole state from one method, refresh. The constructor
 * wires play, undo and redo straight to the playback controller and the session, while export and
 * share leave as signals for the owner to handle. The session and the controller both report
 * changes, and either report runs refresh again, so apart from the undo/redo visibility flag the
 * bar reads what it shows from them. refresh picks between a busy layout, with progress and
 * spinner, and an idle one, with the clock and the buttons.
 */
#include "modules/video_editor/widgets/preview/premium_playback_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/platform/video_player.h"
#include "core/theme/palette.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/round_play_button.h"
#include "ui/kit/buttons.h"

namespace vorela {

// A small turning arc shown while the editor works.
class BusySpinner : public QWidget {
public:
    explicit BusySpinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(22, 22);
        timer_.setInterval(60);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // One turn is 15 steps of 24 degrees at 60 ms each, so 0.9 seconds; the modulo keeps
            // the angle within 0 to 359.
            angle_ = (angle_ + 24) % 360;
            update();
        });
    }
    // Visibility and timer change together, so a hidden spinner asks for no repaints.
    void setSpinning(bool spinning) {
        setVisible(spinning);
        if (spinning) timer_.start();
        else timer_.stop();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette::color(palette::cyan), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
        // angle makes the 270-degree arc turn clockwise. The inset leaves room for the thick pen
        // and its round caps.
        p.drawArc(QRectF(rect()).adjusted(3, 3, -3, -3), -angle_ * 16, 270 * 16);
    }

private:
    QTimer timer_;
    int angle_ = 0;
};

// Rounds down, so 59.9 gives 0:59 and 65.2 gives 1:05. Negative, infinite and NaN input gives
// 0:00; the finite test comes first because converting such values to an integer is undefined.
// Minutes do not roll over into hours: 3600 gives 60:00.
QString playbackClock(double seconds) {
    const qint64 whole = std::isfinite(seconds) ? qint64(std::floor(std::max(0.0, seconds))) : 0;
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

PremiumPlaybackBar::PremiumPlaybackBar(EditorSession& session, PlaybackController& playback, QWidget* parent)
    : QWidget(parent), session_(session), playback_(playback) {
    setObjectName(QStringLiteral("premiumPlaybackBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);

    play_ = new RoundPlayButton(42, this);
    // The click only asks the controller to toggle. The glyph changes later, when refresh reads
    // isPlaying.
    connect(play_, &QAbstractButton::clicked, &playback_, &PlaybackController::toggleEditorPlayback);
    row->addWidget(play_);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(3);
    middle_ = new QLabel(this);
    middle_->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: 600;"));
    middle_->setMinimumWidth(60);
    middle_->setTextInteractionFlags(Qt::NoTextInteraction);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(5);
    // A range of 1000 gives steps of a tenth of a percent, so the animation moves finely.
    progress_->setRange(0, 1000);
    progress_->setStyleSheet(QStringLiteral(
        "QProgressBar { background: rgba(255,255,255,0.12); border: none; border-radius: 2px; }"
        "QProgressBar::chunk { background: #FF2FAF; border-radius: 2px; }"));
    progressAnimation_ = new QPropertyAnimation(progress_, "value", this);
    progressAnimation_->setDuration(180);
    processed_ = new QLabel(this);
    processed_->setStyleSheet(QStringLiteral("color: #B8BCE8; font-size: 12px;"));
    middle->addWidget(middle_);
    middle->addWidget(progress_);
    middle->addWidget(processed_);
    row->addLayout(middle, 1);

    spinner_ = new BusySpinner(this);
    row->addWidget(spinner_);
    undo_ = new IconButton(QStringLiteral("undo"), QStringLiteral("Deshacer (Ctrl+Z)"), this);
    redo_ = new IconButton(QStringLiteral("redo"), QStringLiteral("Rehacer (Ctrl+Y)"), this);
    separator_ = new QWidget(this);
    separator_->setFixedSize(1, 26);
    separator_->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.18);"));
    export_ = new IconButton(QStringLiteral("file_upload"), QStringLiteral("Exportar proyecto"), this);
    share_ = new IconButton(QStringLiteral("share"), QStringLiteral("Compartir última exportación"), this);
    // One diameter for the four icon buttons, slightly smaller than the 42-pixel play button.
    for (IconButton* b : {undo_, redo_, export_, share_}) b->setDiameter(38);
    connect(undo_, &QAbstractButton::clicked, &session_, &EditorSession::undoTimelineEdit);
    connect(redo_, &QAbstractButton::clicked, &session_, &EditorSession::redoTimelineEdit);
    connect(export_, &QAbstractButton::clicked, this, &PremiumPlaybackBar::exportRequested);
    connect(share_, &QAbstractButton::clicked, this, &PremiumPlaybackBar::shareRequested);
    row->addWidget(undo_);
    row->addWidget(redo_);
    row->addWidget(separator_);
    row->addWidget(export_);
    row->addWidget(share_);

    connect(&session_, &EditorSession::changed, this, &PremiumPlaybackBar::refresh);
    connect(&playback_, &PlaybackController::changed, this, &PremiumPlaybackBar::refresh);
    // Must come last: refresh uses every child widget created above.
    refresh();
}

// The flag only permits the buttons; refresh still hides them while the editor is busy.
void PremiumPlaybackBar::setUndoRedoShown(bool shown) {
    undoRedoShown_ = shown;
    refresh();
}

QString PremiumPlaybackBar::timeText() const { return middle_->text(); }
// The hidden label keeps its last text, so visibility decides. isVisible is also false while a
// parent is hidden, and the result is then empty.
QString PremiumPlaybackBar::processedText() const { return processed_->isVisible() ? processed_->text() : QString(); }

// Recomputes every widget's state on each call and relies on no earlier call, except that a
// running progress animation is left to finish.
void PremiumPlaybackBar::refresh() {
    const EditorState& state = session_.state();
    const bool busy = state.ui.busy;
    const VideoPlayer* main = session_.mainPlayer();
    const bool ready = main && main->isInitialized();
    const double duration = playback_.compositionDurationSeconds();
    play_->setEnabled(ready);
    play_->setPlaying(playback_.isPlaying());

    if (busy) {
        const EditorExportState& work = state.exportState;
        // The export phase wins over the general status. The percentage is added only beside a
        // phase: a progress of 0.42 adds 42%, and anything above 1 is held at 100%.
        QString text = work.exportPhase.isEmpty() ? state.ui.status : work.exportPhase;
        if (work.exportProgress && !work.exportPhase.isEmpty()) {
            text += QStringLiteral(" · %1%").arg(std::lround(std::clamp(*work.exportProgress, 0.0, 1.0) * 100));
        }
        middle_->setText(text);
        progress_->show();
        if (work.exportProgress) {
            // A maximum of 0 is what the indeterminate branch below leaves behind, so the real
            // range is restored before a value is set.
            if (progress_->maximum() == 0) progress_->setRange(0, 1000);
            const int target = int(std::lround(std::clamp(*work.exportProgress, 0.0, 1.0) * 1000));
            // An animation already heading for this target is left running. Without the test, each
            // refresh would restart its 180 ms and the bar would lag behind.
            if (progressAnimation_->endValue().toInt() != target || progressAnimation_->state() != QAbstractAnimation::Running) {
                progressAnimation_->stop();
                // Starts from the value on screen, so a target that changes midway causes no jump.
                progressAnimation_->setStartValue(progress_->value());
                progressAnimation_->setEndValue(target);
                progressAnimation_->start();
            }
        } else {
            // Stopped first, so that no later animation step writes a value into the indeterminate
            // bar.
            progressAnimation_->stop();
            progress_->setRange(0, 0);  // indeterminate
        }
        // Dividing by 1000 gives seconds: a count of 65000 is shown as 1:05. At zero the line
        // stays hidden.
        const double processed = double(work.exportProcessed.count()) / 1000.0;
        processed_->setVisible(processed > 0);
        processed_->setText(QStringLiteral("Procesados ") + playbackClock(processed) + QStringLiteral(" de ") +
                            playbackClock(duration));
    } else {
        progress_->hide();
        processed_->hide();
        middle_->setText(ready ? playbackClock(playback_.playheadSeconds()) + QStringLiteral(" / ") + playbackClock(duration)
                               : state.ui.status);
    }
    spinner_->setSpinning(busy);
    undo_->setVisible(!busy && undoRedoShown_);
    redo_->setVisible(!busy && undoRedoShown_);
    undo_->setEnabled(session_.canUndo());
    redo_->setEnabled(session_.canRedo());
    separator_->setVisible(!busy && undoRedoShown_);
    export_->setVisible(!busy);
    share_->setVisible(!busy);
    const bool hasVideo = EditorRenderEngine::plan(session_.project(), session_.loadedVideoSeconds()).hasVideo();
    // Export needs a render plan with video in it, which is worked out afresh on each refresh.
    export_->setEnabled(!busy && hasVideo);
    // Tests that the path is set before reading it, then looks on disk, so an export deleted or
    // moved since disables the button at the next refresh.
    share_->setEnabled(!busy && state.media.outputVideo && QFileInfo(*state.media.outputVideo).isFile());
}

}  // namespace vorela
