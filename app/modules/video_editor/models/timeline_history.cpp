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

bool TimelineHistory::undoTimelineEdit(EditorProject& project, bool shortcutsAllowed) {
    if (!shortcutsAllowed || undoStack.isEmpty()) return false;
    const TimelineHistorySnapshot current = captureTimelineHistorySnapshot(project);
    const TimelineHistorySnapshot previous = undoStack.takeLast();
    redoStack.append(current);
    restoreTimelineHistorySnapshot(project, previous);
    project.touch();
    return true;
}

bool TimelineHistory::redoTimelineEdit(EditorProject& project, bool shortcutsAllowed) {
    if (!shortcutsAllowed || redoStack.isEmpty()) return false;
    const TimelineHistorySnapshot current = captureTimelineHistorySnapshot(project);
    const TimelineHistorySnapshot next = redoStack.takeLast();
    undoStack.append(current);
    restoreTimelineHistorySnapshot(project, next);
    project.touch();
    return true;
}

void TimelineHistory::clear() {
    undoStack.clear();
    redoStack.clear();
}

}  // namespace vorela
