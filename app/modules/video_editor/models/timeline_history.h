#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "modules/video_editor/models/editor_project.h"

namespace vorela {

// One immutable undo or redo entry: the whole project as it was (main video,
// tracks, selection, clipboard, audio, watermarks, censor and canvas
// format), so what is undone is exactly what is saved and exported. Copies
// share the captured project, and the project shares its immutable tracks
// and clips with the live one, so an entry costs a few list headers.
class TimelineHistorySnapshot {
public:
    explicit TimelineHistorySnapshot(const EditorProject& project)
        : d_(std::make_shared<const EditorProject>(project)) {}
    const EditorProject& project() const { return *d_; }
    bool operator==(const TimelineHistorySnapshot& other) const {
        return d_ == other.d_ || d_->sameContent(*other.d_);
    }

private:
    std::shared_ptr<const EditorProject> d_;
};

TimelineHistorySnapshot captureTimelineHistorySnapshot(const EditorProject& project);
// Writes the snapshot back. Keeps the revision and the id stamps, and does
// not raise the revision.
void restoreTimelineHistorySnapshot(EditorProject& project, const TimelineHistorySnapshot& snapshot);

// The undo and redo stacks of the editor, newest entry last.
//
// An edit records the project as it was before the change (remember or
// record). undoTimelineEdit / redoTimelineEdit answer true when they
// restored an entry (and raised the revision); the editor session then sets
// the main player's volume, brings the overlay players in step and shows
// kUndoneMessage / kRedoneMessage. They do nothing when the editor does not
// accept shortcuts at the moment (`shortcutsAllowed`, e.g. false while a
// text field has focus or the editor is busy) or when their stack is empty.
class TimelineHistory {
public:
    static constexpr qsizetype kLimit = 80;
    static inline const QString kUndoneMessage = QStringLiteral("Acción deshecha.");
    static inline const QString kRedoneMessage = QStringLiteral("Acción rehecha.");

    void rememberTimelineEdit(const EditorProject& project) { record(captureTimelineHistorySnapshot(project)); }
    // Files an entry taken before an edit; the oldest entries go beyond the
    // limit, and the redo stack is emptied.
    void record(TimelineHistorySnapshot before);
    bool undoTimelineEdit(EditorProject& project, bool shortcutsAllowed);
    bool redoTimelineEdit(EditorProject& project, bool shortcutsAllowed);
    bool canUndo() const { return !undoStack.isEmpty(); }
    bool canRedo() const { return !redoStack.isEmpty(); }
    // A new project forgets both stacks.
    void clear();

    QList<TimelineHistorySnapshot> undoStack;
    QList<TimelineHistorySnapshot> redoStack;
};

}  // namespace vorela
