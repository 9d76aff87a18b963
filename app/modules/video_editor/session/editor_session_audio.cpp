// The audio panel of the editor session: which clip its effects go to, the
// draft of effects, fades, echo, music and levels, and Apply.

#include <cmath>

#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

namespace {

// Effects, fades, echo and levels are edited in drafts_.audio and reach the project only through
// applyAudioAndClose. openAudioMenu fills the draft from the clip found by
// selectedAudioTargetEntry, the toggles and setters change it, and Apply or Close resets it.
// Except for the video volume, which editAudioSettings sends to the player at once, draft edits
// are not passed to the player here. Both ways out of the panel therefore set the player back to
// the stored volume. The draft remembers its clip by track and clip id, so a later change of
// selection does not redirect Apply.
const QString kPickAudioClip = QStringLiteral("Selecciona en el timeline el video o audio que quieres editar.");

}  // namespace

// Returns the clip that will carry the effects, with the id of its track. That is not always the
// selected clip: an original audio clip is swapped for the video clip it belongs to, matched by
// source file and by start time. Starts of 5.000 and 5.004 seconds match, 5.000 and 5.020 do not.
std::optional<std::pair<TimelineClip, QString>> EditorSession::selectedAudioTargetEntry() const {
    const EditorTimelineState& t = state_.timeline;
    const auto track = t.selectedTrack();
    const auto clip = t.selectedClip();
    if (!track || !clip) return std::nullopt;
    switch (clip->type()) {
        case TimelineClipType::video:
            if (t.originalAudioRemoved()) return std::nullopt;
            return std::pair{*clip, track->id()};
        case TimelineClipType::music:
            return std::pair{*clip, track->id()};
        case TimelineClipType::originalAudio:
            // The main sound is rendered from the video clip's own file.
            for (const TimelineTrack& videoTrack : t.tracks) {
                if (!videoTrack.isVideo()) continue;
                for (const TimelineClip& candidate : videoTrack.clips()) {
                    if (candidate.type() == TimelineClipType::video && candidate.sourceFile() == clip->sourceFile() &&
                        std::abs(candidate.startSeconds() - clip->startSeconds()) < 0.01) {
                        return std::pair{candidate, videoTrack.id()};
                    }
                }
            }
            return std::nullopt;
    }
    return std::nullopt;
}

void EditorSession::openAudioMenu() {
    const auto target = selectedAudioTargetEntry();
    if (!target || state_.ui.busy) {
        showMessage(kPickAudioClip);
        return;
    }
    discardDraftsExcept(QStringLiteral("audio"));
    const TimelineClip& clip = target->first;
    AudioDraft draft;
    draft.target = ClipRef{target->second, clip.id()};
    // Settings is the copy that editAudioSettings changes, while base keeps the values from
    // opening; both go to mergedAudioSettings on Apply.
    draft.settings = state_.audio;
    draft.base = state_.audio;
    draft.effectChain = clip.audioEffects();
    draft.fadeInSeconds = clip.fadeInSeconds();
    draft.fadeOutSeconds = clip.fadeOutSeconds();
    draft.echoStrength = clip.audioEchoStrength();
    drafts_.audio = draft;
    state_.ui.selectedTool = QStringLiteral("audio");
    emit changed();
}

// The chain keeps the order in which effects were switched on. With [a, b], toggling a gives [b],
// and toggling it again gives [b, a].
void EditorSession::toggleAudioEffect(const QString& id) {
    if (!drafts_.audio) return;
    QStringList& chain = drafts_.audio->effectChain;
    if (chain.contains(id)) chain.removeAll(id);
    else chain.append(id);
    emit changed();
}

void EditorSession::removeAudioEffect(const QString& id) {
    if (!drafts_.audio || !drafts_.audio->effectChain.contains(id)) return;
    drafts_.audio->effectChain.removeAll(id);
    emit changed();
}

void EditorSession::setAudioFades(double fadeInSeconds, double fadeOutSeconds) {
    if (!drafts_.audio) return;
    drafts_.audio->fadeInSeconds = std::max(0.0, fadeInSeconds);
    drafts_.audio->fadeOutSeconds = std::max(0.0, fadeOutSeconds);
    emit changed();
}

void EditorSession::setAudioEchoStrength(double strength) {
    if (!drafts_.audio) return;
    drafts_.audio->echoStrength = std::clamp(strength, 0.0, 1.0);
    emit changed();
}

// While the panel is open the edit goes to the draft and mergeKey is not used; otherwise it is
// performed on the project straight away under that key.
void EditorSession::editAudioSettings(const std::function<void(EditorAudioState&)>& edit, const QString& mergeKey) {
    if (drafts_.audio) {
        const EditorAudioState before = drafts_.audio->settings;
        edit(drafts_.audio->settings);
        if (drafts_.audio->settings == before) return;
        setMainPlayerVolume(drafts_.audio->settings.videoVolume);
        emit changed();
        return;
    }
    if (perform([&](EditorProject& p) { edit(p.audio); }, mergeKey)) setMainPlayerVolume(state_.audio.videoVolume);
}

// The reference points into the draft while one exists, so it must not be kept across Apply or
// Close, which destroy the draft.
const EditorAudioState& EditorSession::effectiveAudioSettings() const {
    return drafts_.audio ? drafts_.audio->settings : state_.audio;
}

void EditorSession::applyAudioAndClose() {
    if (!drafts_.audio) return;
    // The clip the panel was opened on, whatever is selected now.
    const AudioDraft draft = *drafts_.audio;
    const auto track = draft.target ? state_.timeline.trackById(draft.target->trackId) : std::nullopt;
    const auto targetClip = track ? track->clipById(draft.target->clipId) : std::nullopt;
    if (!targetClip) {
        showMessage(kPickAudioClip);
        return;
    }
    // Starts from the clip as the timeline holds it now and replaces just these four values, so
    // other changes made to it since the panel opened are kept.
    const TimelineClip clip = targetClip
                                  ->copyWith({.fadeInSeconds = draft.fadeInSeconds,
                                             .fadeOutSeconds = draft.fadeOutSeconds,
                                             .audioEffects = draft.effectChain,
                                             .audioEchoStrength = draft.echoStrength})
                                  .normalized();
    bool stored = false;
    // Clip and project settings change in one perform call, and the settings are merged only if
    // updateClip accepted the clip.
    perform([&](EditorProject& p) {
        stored = p.timeline.updateClip(clip, draft.target->trackId);
        if (stored) p.audio = mergedAudioSettings(draft, p.audio);
    });
    // The draft is left in place on failure, so the panel keeps the user's edits.
    if (!stored) {
        showMessage(QStringLiteral("No se pudo guardar el efecto en el clip seleccionado."));
        return;
    }
    drafts_.audio.reset();
    setMainPlayerVolume(state_.audio.videoVolume);
    state_.ui.selectedTool = QStringLiteral("trim");
    state_.ui.status = QStringLiteral("Audio aplicado y visible en ") + clip.name() + QStringLiteral(".");
    emit changed();
    showMessage(QStringLiteral("Cambios de audio aplicados al clip seleccionado."));
}

// Drops the draft without touching the project. If the stored volume is 1.0 and the draft had
// lowered it to 0.4, the player is still at 0.4 and has to be set back.
void EditorSession::closeAudioMenu() {
    if (!drafts_.audio) return;
    drafts_.audio.reset();
    setMainPlayerVolume(state_.audio.videoVolume);
    state_.ui.selectedTool = QStringLiteral("trim");
    emit changed();
}

}  // namespace vorela
