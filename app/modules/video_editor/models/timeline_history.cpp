/*
 * Undo and redo move whole-project snapshots between two stacks. An edit files its earlier state
 * through record; a step then takes the newest entry of one stack, files the present state on the
 * other and writes the entry into the project. Undo and redo are the same step with the stacks
 * swapped.
 */
#include "modules/video_editor/models/timeline_history.h"

namespace vorela {

TimelineHistorySnapshot captureTimelineHistorySnapshot(const EditorProject& project) {
    return TimelineHistorySnapshot(project);
}

void restoreTimelineHistorySnapshot(EditorProject& project, const TimelineHistorySnapshot& snapshot) {
    project.assignContent(snapshot.project());
}

void TimelineHistory::record(TimelineHistorySnapshot before) {
    // Makes room before the append: with 80 entries, 80 - 80 + 1 = 1 is dropped from the front.
    if (undoStack.size() >= kLimit) undoStack.remove(0, undoStack.size() - kLimit + 1);
    undoStack.append(std::move(before));
    redoStack.clear();
}

namespace {

// Restores the newest entry of `from` and files the present state in `to`.
bool stepHistory(EditorProject& project, QList<TimelineHistorySnapshot>& from,
                 QList<TimelineHistorySnapshot>& to) {
    if (from.isEmpty()) return false;
    // The present state must be captured before the restore overwrites it.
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
