// The editor session's core: one way to change the project, the history,
// the workspace flags, tool switching and new projects.

#include "modules/video_editor/session/editor_session.h"

#include <QFile>
#include <QtGlobal>
#include <algorithm>

#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/models/project_consistency.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {

EditorSession::EditorSession(QObject* parent) : QObject(parent) {
    // A new project shows its three canonical tracks from the start.
    syncCanonicalTracks(state_);
}

EditorSession::~EditorSession() {
    // Players are retired before the files they may be playing are deleted.
    retirePlayer(state_.media.controller);
    for (const QPointer<VideoPlayer>& player : std::as_const(clipPlayers_)) retirePlayer(player);
    for (const QString& file : std::as_const(secondaryProxyFiles_)) QFile::remove(file);
    for (const QString& file : std::as_const(temporaryFiles_)) QFile::remove(file);
    if (!mainProxyFile_.isEmpty()) QFile::remove(mainProxyFile_);
    dropCensoredPreviews();
    dropEffectPreviews();
}

void EditorSession::dropCensoredPreviews() {
    for (const QString& file : std::as_const(censoredPreviews_)) QFile::remove(file);
    // Both tables are keyed by clip id and describe the same copies, so they are cleared together.
    censoredPreviews_.clear();
    censoredStretches_.clear();
}

// Finds a copy whose stretch covers the clip's part of the source. A copy made from 10 s for 8 s
// covers 10 to 18; a split piece from 14 to 18 fits, and with the returned offset of 10 its
// picture starts at 4 s in the copy.
std::optional<EditorSession::CensoredPreviewCopy> EditorSession::censoredPreviewFor(const TimelineClip& clip) const {
    if (!clip.autoFaceCensorEnabled() || !clip.sourceFile()) return std::nullopt;
    constexpr double kSlack = 0.05;  // a frame and a half at 30 fps
    const double from = clip.trimStartSeconds();
    const double to = from + clip.durationSeconds();
    // The clip's own copy first, then one of a clip it was split from.
    QStringList ids{clip.id()};
    for (auto it = censoredStretches_.cbegin(); it != censoredStretches_.cend(); ++it)
        if (it.key() != clip.id()) ids << it.key();
    for (const QString& id : ids) {
        const auto stretch = censoredStretches_.constFind(id);
        // The source must match too, since a clip id alone does not prove that the copy was made
        // from the clip's present file.
        if (stretch == censoredStretches_.cend() || stretch->source != *clip.sourceFile()) continue;
        if (from < stretch->startSeconds - kSlack || to > stretch->startSeconds + stretch->durationSeconds + kSlack)
            continue;
        const QString file = censoredPreviews_.value(id);
        if (file.isEmpty()) continue;
        return CensoredPreviewCopy{file, stretch->startSeconds};
    }
    return std::nullopt;
}

// --- Project and history -----------------------------------------------------

bool EditorSession::perform(const std::function<void(EditorProject&)>& edit, const QString& mergeKey) {
    // The full copy serves three ends: detecting a change, the history step, and the audio
    // settings the open draft is compared with.
    const EditorProject before = state_;
    edit(state_);
    syncCanonicalTracks(state_);
    if (state_.sameContent(before)) return false;
    // In a drag of the volume from 1.0 through 0.8 to 0.5 under one key, only the first update
    // records, so a single undo returns to 1.0. The key alone is not enough: there must be a step
    // to merge into.
    const bool merges = !mergeKey.isEmpty() && mergeKey == lastMergeKey_ && history_.canUndo();
    if (!merges) history_.record(TimelineHistorySnapshot(before));
    // Stored even when empty, so an edit without a key ends the run and the next keyed edit starts
    // a new step.
    lastMergeKey_ = mergeKey;
    state_.touch();
    followProjectAudio(before.audio);
    debugCheck();
    followMainVideo();
    emit changed();
    return true;
}

// Leaves lastMergeKey_ alone, so a change made here between two edits with the same key does not
// split their history step.
bool EditorSession::performWithoutHistory(const std::function<void(EditorProject&)>& edit) {
    const EditorProject before = state_;
    edit(state_);
    syncCanonicalTracks(state_);
    if (state_.sameContent(before)) return false;
    state_.touch();
    followProjectAudio(before.audio);
    debugCheck();
    followMainVideo();
    emit changed();
    return true;
}

void EditorSession::replaceProject(EditorProject project) {
    // The generation and request ids only move forward, so a number belonging to the old project
    // is not used again for the new one.
    ++projectGeneration_;
    ++state_.media.thumbnailRequestId;
    ++state_.media.waveformRequestId;
    drafts_.dropAll();
    history_.clear();
    lastMergeKey_.clear();
    // keys() returns a separate list, so the loop stays valid when entries leave clipPlayers_.
    for (const QString& id : clipPlayers_.keys()) retireClipPlayer(id);
    dropCensoredPreviews();
    dropEffectPreviews();
    // Assigned through the base type, so only the project part of the state is replaced and the
    // workspace fields outside it stay.
    static_cast<EditorProject&>(state_).assignContent(project);
    syncCanonicalTracks(state_);
    state_.touch();
    debugCheck();
    followRestoredProject();
    emit changed();
}

void EditorSession::followProjectAudio(const EditorAudioState& before) {
    if (!drafts_.audio || state_.audio == before) return;
    // The open audio panel keeps what it changed and takes the rest (a
    // music clip moved or trimmed on the timeline) from the project.
    drafts_.audio->settings = mergedAudioSettings(*drafts_.audio, state_.audio);
    // Must come after the merge, which needs the old base to tell what the draft changed. If the
    // timeline moves the music from 0 to 5 s, base and draft both say 0, so 5 is taken; with the
    // base already at 5, the draft's 0 would look like a user's change and win.
    drafts_.audio->base = state_.audio;
}

QString EditorSession::checkConsistency() const {
    QString problem = projectProblems(state_);
    if (!problem.isEmpty()) return problem;
    // The four flags add up as integers, so the sum is the number of open drafts.
    if (drafts_.audio.has_value() + drafts_.watermark.has_value() + drafts_.social.has_value() +
            drafts_.censor.has_value() > 1) {
        return QStringLiteral("more than one panel draft open");
    }
    if (state_.playback.previewPlayheadSeconds < 0) return QStringLiteral("playhead before 0");
    return {};
}

void EditorSession::debugCheck() const {
#ifndef NDEBUG
    // Exists only in builds without NDEBUG; elsewhere the method does nothing.
    const QString problem = checkConsistency();
    Q_ASSERT_X(problem.isEmpty(), "EditorSession", qPrintable(problem));
#endif
}

void EditorSession::undoTimelineEdit() {
    if (!shortcutsAllowed()) return;
    // Read before the history overwrites state_, since followProjectAudio needs the earlier
    // settings to notice a change.
    const EditorAudioState audioBefore = state_.audio;
    if (!history_.undoTimelineEdit(state_, true)) return;
    // The step that the last key belonged to has just been undone. If the key stayed, a further
    // edit with it could merge into an older step and leave no undo point of its own.
    lastMergeKey_.clear();
    followProjectAudio(audioBefore);
    debugCheck();
    followRestoredProject();
    emit changed();
    showMessage(TimelineHistory::kUndoneMessage);
}

void EditorSession::redoTimelineEdit() {
    if (!shortcutsAllowed()) return;
    const EditorAudioState audioBefore = state_.audio;
    if (!history_.redoTimelineEdit(state_, true)) return;
    // As in undo, the next edit records its own step whatever its key.
    lastMergeKey_.clear();
    followProjectAudio(audioBefore);
    debugCheck();
    followRestoredProject();
    emit changed();
    showMessage(TimelineHistory::kRedoneMessage);
}

// --- Workspace -----------------------------------------------------------------

void EditorSession::setStatus(const QString& status) {
    if (state_.ui.status == status) return;
    state_.ui.status = status;
    emit changed();
}

void EditorSession::setBusy(bool busy) {
    if (state_.ui.busy == busy) return;
    state_.ui.busy = busy;
    emit changed();
}

// Prefers the length the player measured, then the one stored in the project, then 1. A video of
// 400 ms counts as 1.0, so callers never receive zero.
double EditorSession::loadedVideoSeconds() const {
    const VideoPlayer* player = mainPlayer();
    if (player && player->isInitialized() && player->durationMs() > 0) {
        return std::max(1.0, double(player->durationMs()) / 1000.0);
    }
    if (state_.video.activeVideo() && state_.video.durationSeconds > 0) {
        return std::max(1.0, state_.video.durationSeconds);
    }
    return 1.0;
}

bool EditorSession::hasProjectContent() const {
    if (state_.video.sourceVideo || state_.audio.musicFile || state_.media.outputVideo) return true;
    // Looks for clips, not tracks, because even an empty project has its canonical tracks.
    return std::any_of(state_.timeline.tracks.begin(), state_.timeline.tracks.end(),
                       [](const TimelineTrack& t) { return !t.clips().isEmpty(); });
}

void EditorSession::resetEditorProject() {
    if (state_.ui.busy) return;
    ++projectGeneration_;
    // Done while state_ still holds the controller; the assignment of a fresh EditorState below
    // drops that pointer.
    retirePlayer(state_.media.controller);
    mainPlayerPath_.reset();
    dropMainProxy();
    for (const QString& id : clipPlayers_.keys()) retireClipPlayer(id);
    secondaryThumbnails_.clear();
    dropCensoredPreviews();
    dropEffectPreviews();
    // These counters are saved because a fresh EditorState would start them over. Carried on and
    // raised, they keep the revision rising, so whoever remembers the last one sees that the
    // project changed.
    const int thumbnailRequest = state_.media.thumbnailRequestId + 1;
    const int waveformRequest = state_.media.waveformRequestId + 1;
    const int revision = state_.revision;
    EditorTimelineState stamps = state_.timeline;
    state_ = EditorState{};
    state_.revision = revision + 1;
    state_.timeline.adoptStampsOf(stamps);
    state_.media.thumbnailRequestId = thumbnailRequest;
    state_.media.waveformRequestId = waveformRequest;
    syncCanonicalTracks(state_);
    drafts_.dropAll();
    history_.clear();
    lastMergeKey_.clear();
    emit changed();
    showMessage(QStringLiteral("Proyecto nuevo listo."));
}

void EditorSession::discardDraftsExcept(const QString& keep) {
    const bool had = anyMenuOpen();
    if (keep != QLatin1String("audio") && drafts_.audio) {
        drafts_.audio.reset();
        setMainPlayerVolume(state_.audio.videoVolume);  // preview volumes follow the project again
    }
    if (keep != QLatin1String("watermark")) drafts_.watermark.reset();
    if (keep != QLatin1String("censor")) drafts_.censor.reset();
    if (keep != QLatin1String("social")) drafts_.social.reset();
    // Signals only when the last open panel closed. If keep's own draft is still open, nothing was
    // dropped that needs announcing, given that one draft at most is open.
    if (had && !anyMenuOpen()) emit changed();
}

void EditorSession::handleBottomToolTap(const QString& tool) {
    if (!state_.video.activeVideo() && !state_.media.outputVideo) {
        showMessage(QStringLiteral("Primero selecciona un video."));
        return;
    }
    if (state_.ui.busy) {
        showMessage(QStringLiteral("Primero selecciona un video."));
        return;
    }
    // Runs before any panel opens, which keeps the limit of one open draft. A tool name without a
    // draft closes them all.
    discardDraftsExcept(tool);
    if (tool == QLatin1String("audio")) {
        openAudioMenu();
    } else if (tool == QLatin1String("social")) {
        openSocialMenu();
    } else if (tool == QLatin1String("watermark")) {
        openWatermarkMenu();
    } else if (tool == QLatin1String("censor")) {
        openCensorMenu();
    } else if (state_.ui.selectedTool != tool) {
        state_.ui.selectedTool = tool;
        emit changed();
    }
}

void EditorSession::followRestoredProject() {
    // The effective settings are used so that an open audio draft keeps its preview volume after
    // an undo.
    setMainPlayerVolume(effectiveAudioSettings().videoVolume);
    followMainVideo();
    // Started without waiting: a QCoro task runs at once up to its first suspension and goes on
    // after the task object is gone.
    auto reconciling = reconcileTimelineVideoRuntime();
    Q_UNUSED(reconciling);
}

void EditorSession::followMainVideo() {
    // Cheap enough to run after every edit: when the path is the one the player was opened on, or
    // both are absent, nothing is reopened.
    if (state_.video.activeVideo() == mainPlayerPath_) return;
    auto reopening = reopenMainVideo();
    Q_UNUSED(reopening);
    startMainMediaJobs();
}

}  // namespace vorela
