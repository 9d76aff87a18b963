// Timeline commands of the editor session: the timeline view's events and
// the desktop clip commands with their messages.

#include <algorithm>

#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

using namespace timeline_ids;

namespace {

// The main clip a mirrored original-audio clip stands for.
QString mirroredMainClipId(const QString& mirrorId) {
    // Maps two id forms: the fixed audio id gives the fixed main clip id, and a prefixed id gives
    // what follows the prefix, so prefix + "a1" yields "a1". Other ids give an empty string.
    if (mirrorId == kOriginalAudioClip) return kMainVideoClip;
    if (mirrorId.startsWith(kOriginalAudioClipPrefix)) return mirrorId.mid(kOriginalAudioClipPrefix.size());
    return {};
}

}  // namespace

// Common path for the timeline edits: runs op inside perform and returns op's own answer.
// perform's answer, whether the project changed, only decides if the players are reconciled.
bool EditorSession::timelineEdit(const std::function<bool(EditorProject&)>& op, bool reconcile,
                                 const QString& mergeKey) {
    bool result = false;
    const bool changed = perform([&](EditorProject& p) { result = op(p); }, mergeKey);
    if (changed && reconcile) {
        // Started but not awaited, so the edit returns while overlay players may still be opening.
        auto reconciling = reconcileTimelineVideoRuntime();
        Q_UNUSED(reconciling);
    }
    return result;
}

bool EditorSession::removeClips(EditorProject& p, const QString& clipId, const QString& trackId) {
    if (trackId != kOriginalAudioTrack) return p.timeline.removeSelectedClips(clipId, trackId);
    // Deleting original sound silences exactly the main clips it belongs
    // to: each one's own sound is muted (and its mirror goes), other main
    // clips and the overlay layers keep theirs.
    const IdSet removed = p.timeline.effectiveClipSet(clipId, trackId);
    // Nothing to delete means false and an untouched project.
    if (removed.isEmpty()) return false;
    for (const QString& mirrorId : removed) {
        const auto main = p.timeline.trackById(kMainVideoTrack);
        const auto mainClip = main ? main->clipById(mirroredMainClipId(mirrorId)) : std::nullopt;
        // A mirror whose main clip no longer exists is skipped here, as is a main clip that is
        // already muted.
        if (mainClip && !mainClip->muted()) {
            p.timeline.updateClip(mainClip->copyWith({.muted = true}), kMainVideoTrack);
        }
    }
    p.timeline.removeSelectedClips(clipId, trackId);  // mirrors left without a main clip
    p.timeline.editedTrackIds.insert(kOriginalAudioTrack);
    // The selection could otherwise keep pointing at mirrors that have just gone.
    if (p.timeline.selectedTrackId == kOriginalAudioTrack) p.timeline.clearSelection();
    return true;
}

// --- Selection -------------------------------------------------------------------

void EditorSession::selectClip(QString clipId, QString trackId) {
    performWithoutHistory([&](EditorProject& p) { p.timeline.selectClip(clipId, trackId); });
}

void EditorSession::toggleClipSelection(QString clipId, QString trackId) {
    performWithoutHistory([&](EditorProject& p) { p.timeline.toggleClipSelection(clipId, trackId); });
}

void EditorSession::selectTrack(QString trackId) {
    performWithoutHistory([&](EditorProject& p) { p.timeline.selectTrack(trackId); });
}

void EditorSession::clearSelection() {
    performWithoutHistory([](EditorProject& p) { p.timeline.clearSelection(); });
}

bool EditorSession::copyClip(QString clipId, QString trackId) {
    bool copied = false;
    // perform's callback returns nothing, so the outcome comes back through the captured local.
    performWithoutHistory([&](EditorProject& p) { copied = p.timeline.copyClip(clipId, trackId); });
    return copied;
}

// --- Edits -------------------------------------------------------------------------

bool EditorSession::moveClip(QString clipId, QString trackId, double x, const QString& mergeKey) {
    // Reconciling is off, so a run of drag calls does not start a player pass for each one;
    // mergeKey goes on to perform.
    return timelineEdit([&](EditorProject& p) { return dragTimelineClip(p, clipId, trackId, x); }, false, mergeKey);
}

bool EditorSession::moveClipToTrack(QString clipId, QString trackId, QString targetTrackId) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.moveClipToTrack(clipId, trackId, targetTrackId); },
                        true);
}

bool EditorSession::moveClipToNewTrack(QString clipId, QString trackId) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.moveClipToNewTrack(clipId, trackId); }, true);
}

bool EditorSession::updateClip(const TimelineClip& clip, QString trackId, const QString& mergeKey) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.updateClip(clip, trackId); }, false, mergeKey);
}

bool EditorSession::splitClip(QString clipId, QString trackId, double x) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.splitClip(clipId, trackId, x); }, true);
}

bool EditorSession::duplicateClip(QString clipId, QString trackId) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.duplicateClip(clipId, trackId); }, true);
}

bool EditorSession::pasteClip(QString trackId, double x) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.pasteClip(trackId, x); }, true);
}

bool EditorSession::groupClips(QString clipId, QString trackId) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.groupSelectedClips(clipId, trackId); }, false);
}

bool EditorSession::ungroupClips(QString clipId, QString trackId) {
    return timelineEdit([&](EditorProject& p) { return p.timeline.ungroupSelectedClips(clipId, trackId); }, false);
}

bool EditorSession::deleteClips(QString clipId, QString trackId) {
    // Original-audio deletions skip the reconcile: they mute main clips, and overlay players are
    // not chosen from the main track.
    return timelineEdit([&](EditorProject& p) { return removeClips(p, clipId, trackId); },
                        trackId != kOriginalAudioTrack);
}

// The copy must come first, since afterwards the clip is gone. If copying fails, && stops there,
// nothing is removed and the result is false.
bool EditorSession::cutClips(QString clipId, QString trackId) {
    return timelineEdit(
        [&](EditorProject& p) { return p.timeline.copyClip(clipId, trackId) && removeClips(p, clipId, trackId); },
        trackId != kOriginalAudioTrack);
}

void EditorSession::setTrimRange(TimeRange range) {
    // The constant merge key is the same for every trim change. The playhead is moved separately,
    // outside perform, to the start of the new range.
    perform([&](EditorProject& p) { p.timeline.trimRange = range; }, QStringLiteral("trimRange"));
    setPlayhead(range.start);
}

// Negative times become 0. An unchanged position returns early and emits nothing, so -0.4 with the
// playhead already at 0 has no effect.
void EditorSession::setPlayhead(double seconds) {
    const double t = std::max(0.0, seconds);
    if (state_.playback.previewPlayheadSeconds == t) return;
    state_.playback.previewPlayheadSeconds = t;
    emit changed();
}

// --- Desktop clip commands -------------------------------------------------------

bool EditorSession::canEditDesktopSelectedClip() const {
    // The other desktop commands build on this check: a busy session, no selected clip or a
    // non-editable one turns them into no-ops.
    if (state_.ui.busy) return false;
    const auto clip = state_.timeline.selectedClip();
    return clip && clip->isEditable();
}

bool EditorSession::canSplitDesktopSelectedClip() const {
    if (!canEditDesktopSelectedClip()) return false;
    const TimelineClip clip = *state_.timeline.selectedClip();
    const double t = state_.playback.previewPlayheadSeconds;
    // Both halves must last at least 0.25 s. A clip from 2.0 to 5.0 can be split from 2.25 to
    // 4.75; one from 2.0 to 2.4 cannot be split at all, as 2.25 is already past 2.15.
    return t >= clip.startSeconds() + 0.25 && t <= clip.endSeconds() - 0.25;
}

bool EditorSession::canPasteDesktopClip() const {
    // Needs a selected track but no selected clip, because the track is the paste target.
    return !state_.ui.busy && state_.timeline.hasClipboardClip() && state_.timeline.selectedTrack().has_value();
}

void EditorSession::splitDesktopSelectedClip() {
    if (!canSplitDesktopSelectedClip()) return;
    const EditorTimelineState& t = state_.timeline;
    // Dereferencing the two ids relies on the check above having found a selected clip.
    if (splitClip(*t.selectedClipId, *t.selectedTrackId, state_.playback.previewPlayheadSeconds)) {
        showMessage(QStringLiteral("Clip dividido en el cabezal de reproducción."));
    }
}

void EditorSession::duplicateDesktopSelectedClip() {
    if (!canEditDesktopSelectedClip()) return;
    // The ids are taken as copies, so the edit can change the selection without altering the
    // arguments it is working with.
    const QString clipId = *state_.timeline.selectedClipId;
    const QString trackId = *state_.timeline.selectedTrackId;
    const double x = state_.playback.previewPlayheadSeconds;
    // Copy and paste share one op, so perform handles them as a single edit; a failed copy skips
    // the paste. Unlike duplicateClip, the new clip goes in at the playhead.
    const bool done = timelineEdit(
        [&](EditorProject& p) { return p.timeline.copyClip(clipId, trackId) && p.timeline.pasteClip(trackId, x); },
        true);
    if (done) showMessage(QStringLiteral("Clip duplicado en el cabezal de reproducción."));
}

void EditorSession::copyDesktopSelectedClip() {
    if (!canEditDesktopSelectedClip()) return;
    if (copyClip(*state_.timeline.selectedClipId, *state_.timeline.selectedTrackId)) {
        showMessage(QStringLiteral("Clip copiado."));
    }
}

void EditorSession::pasteDesktopClip() {
    if (!canPasteDesktopClip()) return;
    if (pasteClip(*state_.timeline.selectedTrackId, state_.playback.previewPlayheadSeconds)) {
        showMessage(QStringLiteral("Clip pegado en el cabezal de reproducción."));
    } else {
        // Paste reports a refusal to the user, whereas the neighbouring commands stay silent when
        // their edit returns false.
        showMessage(QStringLiteral("El contenido copiado no es compatible con esta pista."));
    }
}

void EditorSession::groupDesktopSelectedClips() {
    // A group needs at least two selected clips; a single one is ignored without a message.
    if (!canEditDesktopSelectedClip() || state_.timeline.selectedClipIds.size() < 2) return;
    if (groupClips(*state_.timeline.selectedClipId, *state_.timeline.selectedTrackId)) {
        showMessage(QStringLiteral("Clips agrupados."));
    }
}

void EditorSession::ungroupDesktopSelectedClips() {
    if (!canEditDesktopSelectedClip() || !state_.timeline.hasGroupedSelection()) return;
    if (ungroupClips(*state_.timeline.selectedClipId, *state_.timeline.selectedTrackId)) {
        showMessage(QStringLiteral("Grupo separado."));
    }
}

void EditorSession::deleteDesktopSelectedClips() {
    if (!canEditDesktopSelectedClip()) return;
    // Copied because removeClips can clear the selection, and the track is still needed below to
    // choose the message.
    const QString trackId = *state_.timeline.selectedTrackId;
    if (deleteClips(*state_.timeline.selectedClipId, trackId)) {
        if (trackId == kOriginalAudioTrack) {
            // Passes the session's video volume to the main player right after the edit;
            // setMainPlayerVolume clamps it and does nothing without an initialized player.
            setMainPlayerVolume(state_.audio.videoVolume);
            showMessage(QStringLiteral("Audio original eliminado del proyecto."));
        } else {
            showMessage(QStringLiteral("Clip eliminado."));
        }
    }
}

void EditorSession::cutDesktopSelectedClips() {
    if (!shortcutsAllowed() || !canEditDesktopSelectedClip()) return;
    if (cutClips(*state_.timeline.selectedClipId, *state_.timeline.selectedTrackId)) {
        showMessage(QStringLiteral("Clip cortado. Usa Ctrl + V para pegarlo en el cabezal."));
    }
}

void EditorSession::selectAllDesktopClips() {
    if (!shortcutsAllowed()) return;
    const auto track = state_.timeline.selectedTrack();
    if (!track) return;
    QStringList ids;
    for (const TimelineClip& clip : track->clips()) {
        // Non-editable clips stay out of the selection; if no editable clip is left, the current
        // selection is kept as it was.
        if (clip.isEditable()) ids.append(clip.id());
    }
    if (ids.isEmpty()) return;
    performWithoutHistory([&](EditorProject& p) {
        p.timeline.selectedClipIds = IdSet::fromList(ids);
        // The last clip in track order becomes the primary one. The selected track needs no
        // change, since the ids all come from it.
        p.timeline.selectedClipId = ids.last();
    });
    const QString s = ids.size() == 1 ? QString() : QStringLiteral("s");
    // arg() fills both %2 places with the same suffix: 1 gives "1 clip seleccionado." and 3 gives
    // "3 clips seleccionados."
    showMessage(QStringLiteral("%1 clip%2 seleccionado%2.").arg(ids.size()).arg(s));
}

void EditorSession::clearDesktopSelection() {
    if (!shortcutsAllowed()) return;
    // Only the clip ids are cleared. The selected track stays, so canPasteDesktopClip and
    // selectAllDesktopClips still have a track to work on.
    performWithoutHistory([](EditorProject& p) {
        p.timeline.selectedClipIds = {};
        p.timeline.selectedClipId.reset();
    });
}

}  // namespace vorela
