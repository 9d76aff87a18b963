/*
 * Drives a project's video export and the figures shown around it. Each session change leads, once
 * the burst has settled, to a job that reads the clips' source files into a probe cache. An export
 * waits for that job, takes the same cache and then runs as a coroutine. Its callbacks hand over
 * the running job, copy phase and progress into the session's export state and run a clock.
 * Cancelling relies on that job, and the time-left estimate on that clock and progress.
 */
#include "modules/video_editor/controllers/video_export_controller.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <cmath>

#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "media/hardware_h264_encoder.h"
#include "media/media_probe_batch.h"
#include "media/media_probe_job.h"
#include "media/jobs/job.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {
namespace {

// "5M" → 5 000 000, "192k" → 192 000 (bits per second).
double bitsPerSecond(const QString& rate) {
    // back() needs a non-empty string, so an empty rate leaves here as 0. For "192k" the last
    // character becomes K, chopping it leaves 192 and the result is 192 000; "800" ends in no
    // letter, so it is read whole.
    if (rate.isEmpty()) return 0;
    const QChar unit = rate.back().toUpper();
    const double value = rate.chopped(unit.isLetter() ? 1 : 0).toDouble();
    if (unit == u'M') return value * 1e6;
    if (unit == u'K') return value * 1e3;
    return value;
}

// Empty until the main player is initialised and reports a positive ratio.
std::optional<double> sourceAspect(const EditorSession& session) {
    const VideoPlayer* player = session.mainPlayer();
    if (player && player->isInitialized() && player->aspectRatio() > 0) return player->aspectRatio();
    return std::nullopt;
}

// Rounds up and never goes below zero: 59.2 gives "1:00" and -3 gives "0:00". Minutes don't roll
// over into hours, so 3600 gives "60:00".
QString minutesSeconds(double seconds) {
    const int whole = std::max(0, int(std::ceil(seconds)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

const QString kHardwareEncodingKey = QStringLiteral("export_hardware_encoder");

}  // namespace

VideoExportController::VideoExportController(EditorSession& session, QObject* parent)
    : QObject(parent),
      session_(session),
      probes_(std::make_shared<MediaProbeCache>()),
      encoders_(std::make_shared<HardwareEncoderChoice>()) {
    connect(&session_, &EditorSession::changed, this, &VideoExportController::projectChanged);
    // Covers a project the session already held before the connection was made.
    projectChanged();
}

void VideoExportController::projectChanged() {
    // Either number changing counts as a new state to look at.
    const std::pair<int, int> now{session_.projectGeneration(), session_.revision()};
    if (now == probedProject_ || probeQueued_) return;
    // Edits come in bursts (an import adds clips and tracks): look once
    // they settled.
    probeQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before probing, so a change arriving from here on can queue another look.
        probeQueued_ = false;
        probeProjectMedia();
    });
}

void VideoExportController::probeProjectMedia() {
    if (probing_ && !probing_->hasEnded()) return;  // looks again when it ends
    // Noted before the job starts, so an edit made while it runs no longer matches this pair.
    probedProject_ = {session_.projectGeneration(), session_.revision()};
    QStringList files;
    for (const TimelineTrack& track : session_.project().timeline.tracks)
        for (const TimelineClip& clip : track.clips())
            if (clip.sourceFile()) files << *clip.sourceFile();
    probing_ = probeIntoCacheAsJob(this, VideoEditorFfmpegService(), probes_, files);
    if (!probing_) return;
    // What changed meanwhile is looked at once the job is done; a job that
    // failed (no FFmpeg) or was cancelled is not started again until the
    // project changes.
    Job* job = probing_.get();
    // The lambda holds a plain pointer: a shared one, stored in the job's own connection, would
    // keep the job alive.
    connect(job, &Job::ended, this, [this, job] {
        if (job->state() != JobState::finished) return;
        // Matches no noted project, so another pass always follows a finished job. The cycle ends
        // with the pass that starts no job.
        probedProject_ = {-1, -1};
        projectChanged();
    });
}

bool VideoExportController::hardwareEncoding() const {
    const auto& prefs = services().preferences;
    // On by default: only a stored "0" turns it off, and a missing store or value counts as on.
    return !prefs || prefs->getString(kHardwareEncodingKey).value_or(QStringLiteral("1")) != QLatin1String("0");
}

void VideoExportController::setHardwareEncoding(bool on) {
    if (const auto& prefs = services().preferences)
        prefs->setString(kHardwareEncodingKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

VideoExportController::~VideoExportController() {
    // Leaving the editor stops the export; its files go with its job.
    if (job_ && !job_->hasEnded()) job_->cancel();
}

bool VideoExportController::canExport() const {
    if (running_ || session_.state().ui.busy) return false;
    return EditorRenderEngine::plan(session_.project(), session_.loadedVideoSeconds()).hasVideo();
}

bool VideoExportController::canShare() const {
    const auto& output = session_.state().media.outputVideo;
    // Asks the disk as well, since the file may have been moved or deleted after the export.
    return output && QFileInfo(*output).isFile() && !session_.state().ui.busy;
}

void VideoExportController::shareOutput() {
    // The qualifier is needed: inside this method the plain name finds the member, not the free
    // function.
    if (const std::optional<QString> refusal = vorela::shareOutput(session_.state().media.outputVideo))
        emit message(*refusal);
}

QList<ExportPresetRow> VideoExportController::presetRows() const {
    const EditorProject& project = session_.project();
    const double seconds = EditorRenderEngine::compositionDuration(project, session_.loadedVideoSeconds());
    const std::optional<double> aspect = sourceAspect(session_);
    const QString chosen = exportPreset(session_.state().exportState.exportPreset).name;
    QList<ExportPresetRow> rows;
    for (const ExportPreset& preset : exportPresets()) {
        ExportPresetRow row;
        row.name = preset.name;
        row.canvas = exportCanvasSize(preset.targetHeight, project.social.committedSocialFormat, aspect);
        row.line = exportPresetPickerLine(preset.name);
        // Uses the maximum video rate, so the size leans high. With 5M and 192k, 60 seconds give 5
        // 192 000 × 60 / 8 = 38 940 000 bytes, which sizeText shows as "≈ 37 MB".
        const double bits = bitsPerSecond(preset.profile.maxrate) + bitsPerSecond(preset.profile.audioBitrate);
        row.estimatedBytes = qint64(std::ceil(seconds * bits / 8.0));
        row.current = preset.name == chosen;
        rows << row;
    }
    return rows;
}

// Units step by 1024. Whole megabytes are shown from 10 MB up, one decimal below that and for
// gigabytes; the floor of 0.1 keeps a tiny or empty estimate from reading as zero.
QString VideoExportController::sizeText(qint64 bytes) {
    const QLocale spanish(QLocale::Spanish);
    const double mb = double(bytes) / (1024.0 * 1024.0);
    if (mb >= 1024.0) return QStringLiteral("≈ %1 GB").arg(spanish.toString(mb / 1024.0, 'f', 1));
    if (mb >= 10.0) return QStringLiteral("≈ %1 MB").arg(spanish.toString(std::round(mb), 'f', 0));
    return QStringLiteral("≈ %1 MB").arg(spanish.toString(std::max(mb, 0.1), 'f', 1));
}

// job_ is set only when the export reports its start, so waiting for the media to be read can't be
// cancelled here.
bool VideoExportController::canCancel() const { return running_ && job_ && !job_->hasEnded(); }

void VideoExportController::cancel() {
    if (canCancel()) job_->cancel();
}

std::optional<double> VideoExportController::secondsLeft() const {
    if (!running_ || !encodeClock_.isValid()) return std::nullopt;
    const std::optional<double> progress = session_.state().exportState.exportProgress;
    if (!progress) return std::nullopt;
    const double done = *progress - encodeStartFraction_;
    const double elapsed = encodeClock_.elapsed() / 1000.0;
    // Too little progress or time gives a wild estimate, and a tiny divisor below. Past this
    // point, 30 seconds spent on 0.25 give 30 × 0.75 / 0.25 = 90 seconds left.
    if (done < 0.01 || elapsed < 1.0 || *progress >= 1.0) return std::nullopt;
    return elapsed * (1.0 - *progress) / done;
}

QString VideoExportController::timeLeftText() const {
    const std::optional<double> left = secondsLeft();
    return left ? QStringLiteral("Quedan ") + minutesSeconds(*left) : QString();
}

// The preset is taken by value because the coroutine may outlive the caller's string.
QCoro::Task<> VideoExportController::exportCurrentVideo(QString preset) {
    if (running_) co_return;
    if (!EditorRenderEngine::plan(session_.project(), session_.loadedVideoSeconds()).hasVideo()) {
        emit message(QStringLiteral("Primero selecciona un video."));
        co_return;
    }
    if (session_.state().ui.busy) co_return;
    // The controller can be destroyed while the coroutine is suspended; every resume checks this
    // before touching a member.
    QPointer<VideoExportController> self(this);
    const int generation = session_.projectGeneration();
    // Set before the first suspension, so a second call returns at once.
    running_ = true;
    encodeClock_.invalidate();
    EditorExportState progress = session_.state().exportState;
    progress.exportPreset = exportPreset(preset).name;
    session_.setExportState(progress);
    emit changed();

    ExportSettings settings;
    settings.preset = progress.exportPreset;
    settings.loadedVideoSeconds = session_.loadedVideoSeconds();
    settings.sourceAspectRatio = sourceAspect(session_);
    settings.probeCache = probes_;
    // A copy, so edits made during the wait or the export don't reach it.
    const EditorProject project = session_.project();
    // Media still being read ahead is not read twice: the export waits
    // for it.
    if (probing_ && !probing_->hasEnded()) {
        auto reading = Job::untilEnded(probing_);
        co_await reading;
        if (!self) co_return;
    }

    ExportEnvironment env;
    env.stillOpen = [self] { return !self.isNull(); };
    env.owner = this;
    if (hardwareEncoding()) env.hardwareEncoders = encoders_;
    env.started = [this](const std::shared_ptr<Job>& job) {
        job_ = job;
        emit changed();
    };
    env.observer.phase = [this](const QString& phase) {
        // Starts from the current state each time, so the fields other callbacks wrote are kept.
        EditorExportState s = session_.state().exportState;
        s.exportPhase = phase;
        session_.setExportState(s);
        emit changed();
    };
    env.observer.progress = [this](std::optional<double> value, std::chrono::milliseconds processed) {
        EditorExportState s = session_.state().exportState;
        // The clock starts at the first progress above zero, leaving preparation out of the pace.
        // After an unknown value has stopped it, the next positive one starts it afresh.
        if (value && *value > 0 && !encodeClock_.isValid()) {
            encodeClock_.start();
            encodeStartFraction_ = 0;
        }
        if (!value) encodeClock_.invalidate();  // another pass whose pace is unknown
        s.exportProgress = value;
        s.exportProcessed = processed;
        session_.setExportState(s);
        emit changed();
    };
    env.observer.status = [this](const QString& status) { session_.setStatus(status); };

    auto exporting = exportProject(project, settings, std::move(env));
    const ExportOutcome outcome = co_await exporting;
    if (!self) co_return;
    // Running flag, job and clock are cleared before any signal below, so listeners find the
    // controller idle.
    running_ = false;
    job_.reset();
    encodeClock_.invalidate();
    // A new project meanwhile keeps its own last export.
    if (outcome.outputVideo && session_.projectGeneration() == generation) session_.setOutputVideo(outcome.outputVideo);
    if (!outcome.status.isEmpty()) session_.setStatus(outcome.status);
    // Clears only the running figures; the chosen preset stays.
    EditorExportState done = session_.state().exportState;
    done.exportProgress.reset();
    done.exportPhase.clear();
    done.exportProcessed = std::chrono::milliseconds(0);
    session_.setExportState(done);
    emit changed();
    if (!outcome.message.isEmpty()) emit message(outcome.message);
}

}  // namespace vorela
