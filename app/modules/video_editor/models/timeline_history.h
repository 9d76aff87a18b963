#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "modules/video_editor/models/editor_project.h"

namespace vorela {

// What undo and redo put back: the timeline (tracks, selection, edited
// tracks, clipboard), the audio settings editing can change and the
// committed canvas format. Project watermarks and censor settings, the music
// length, fades, echo, trim range and the synced paths are not part of it.
struct TimelineHistoryFields {
    QList<TimelineTrack> tracks{};  // shared tracks and clips, never deep-copied
    std::optional<QString> selectedTrackId{};
    std::optional<QString> selectedClipId{};
    IdSet selectedClipIds{};
    IdSet editedTrackIds{};
    QList<TimelineClip> clipboardClips{};
    double videoVolume = 1.0;
    QStringList audioEffectChain{};
    std::optional<QString> musicFile{};
    double musicVolume = 0.85;
    TimeRange musicTrimRange{0.0, 30.0};
    double musicOffsetSeconds = 0.0;
    bool loopMusic = true;
    SocialFormat committedSocialFormat = SocialFormat::source;

    bool operator==(const TimelineHistoryFields&) const = default;
};

// One immutable undo or redo entry; copies share the captured fields.
class TimelineHistorySnapshot {
public:
    explicit TimelineHistorySnapshot(TimelineHistoryFields fields)
        : d_(std::make_shared<const TimelineHistoryFields>(std::move(fields))) {}
    const TimelineHistoryFields& fields() const { return *d_; }
    bool operator==(const TimelineHistorySnapshot& other) const { return d_ == other.d_ || *d_ == *other.d_; }

private:
    std::shared_ptr<const TimelineHistoryFields> d_;
};

TimelineHistorySnapshot captureTimelineHistorySnapshot(const EditorProject& project);
// Writes the snapshot back (the draft canvas format follows the committed
// one). Does not raise the revision.
void restoreTimelineHistorySnapshot(EditorProject& project, const TimelineHistorySnapshot& snapshot);

// The undo and redo stacks of the editor screen, newest entry last.
//
// Every edit command calls rememberTimelineEdit before changing anything.
// undoTimelineEdit / redoTimelineEdit answer true when they restored an
// entry (and raised the revision); the screen then sets the main player's
// volume to audio.videoVolume, brings the overlay players in step with the
// restored timeline and shows kUndoneMessage / kRedoneMessage. They do
// nothing when the screen does not accept shortcuts at the moment
// (`shortcutsAllowed`, e.g. false while a text field has focus or the editor
// is busy) or when their stack is empty.
class TimelineHistory {
public:
    static constexpr qsizetype kLimit = 80;
    static inline const QString kUndoneMessage = QStringLiteral("Acción deshecha.");
    static inline const QString kRedoneMessage = QStringLiteral("Acción rehecha.");

    void rememberTimelineEdit(const EditorProject& project);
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
