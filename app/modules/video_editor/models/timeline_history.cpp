#include "modules/video_editor/models/timeline_history.h"

namespace vorela {

TimelineHistorySnapshot captureTimelineHistorySnapshot(const EditorProject& project) {
    const EditorTimelineState& t = project.timeline;
    const EditorAudioState& a = project.audio;
    return TimelineHistorySnapshot(TimelineHistoryFields{
        .tracks = t.tracks,
        .selectedTrackId = t.selectedTrackId,
        .selectedClipId = t.selectedClipId,
        .selectedClipIds = t.selectedClipIds,
        .editedTrackIds = t.editedTrackIds,
        .clipboardClips = t.clipboardClips,
        .videoVolume = a.videoVolume,
        .audioEffectChain = a.audioEffectChain,
        .musicFile = a.musicFile,
        .musicVolume = a.musicVolume,
        .musicTrimRange = a.musicTrimRange,
        .musicOffsetSeconds = a.musicOffsetSeconds,
        .loopMusic = a.loopMusic,
        .committedSocialFormat = project.social.committedSocialFormat,
    });
}

void restoreTimelineHistorySnapshot(EditorProject& project, const TimelineHistorySnapshot& snapshot) {
    const TimelineHistoryFields& s = snapshot.fields();
    EditorTimelineState& t = project.timeline;
    EditorAudioState& a = project.audio;
    t.tracks = s.tracks;
    t.selectedTrackId = s.selectedTrackId;
    t.selectedClipId = s.selectedClipId;
    t.selectedClipIds = s.selectedClipIds;
    t.editedTrackIds = s.editedTrackIds;
    t.clipboardClips = s.clipboardClips;
    a.videoVolume = s.videoVolume;
    a.audioEffectChain = s.audioEffectChain;
    a.musicFile = s.musicFile;
    a.musicVolume = s.musicVolume;
    a.musicTrimRange = s.musicTrimRange;
    a.musicOffsetSeconds = s.musicOffsetSeconds;
    a.loopMusic = s.loopMusic;
    project.social.committedSocialFormat = s.committedSocialFormat;
    project.social.draftSocialFormat = s.committedSocialFormat;
}

void TimelineHistory::rememberTimelineEdit(const EditorProject& project) {
    if (undoStack.size() >= kLimit) undoStack.remove(0, undoStack.size() - kLimit + 1);
    undoStack.append(captureTimelineHistorySnapshot(project));
    redoStack.clear();
}

namespace {

// Restores the newest entry of `from` and files the present state in `to`.
bool stepHistory(EditorProject& project, QList<TimelineHistorySnapshot>& from,
                 QList<TimelineHistorySnapshot>& to) {
    if (from.isEmpty()) return false;
    to.append(captureTimelineHistorySnapshot(project));
    restoreTimelineHistorySnapshot(project, from.takeLast());
    project.touch();
    return true;
}

}  // namespace

bool TimelineHistory::undoTimelineEdit(EditorProject& project, bool shortcutsAllowed) {
    return shortcutsAllowed && stepHistory(project, undoStack, redoStack);
}

bool TimelineHistory::redoTimelineEdit(EditorProject& project, bool shortcutsAllowed) {
    return shortcutsAllowed && stepHistory(project, redoStack, undoStack);
}

void TimelineHistory::clear() {
    undoStack.clear();
    redoStack.clear();
}

}  // namespace vorela
