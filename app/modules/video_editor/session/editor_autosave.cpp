/*
 * Keeps a recovery copy of unsaved work by turning session and document changes into delayed
 * writes. A change starts a single-shot timer, whose timeout writes the project to the store, or
 * clears the copy once the document is unmodified. After release, changes no longer lead to
 * writes.
 */
#include "modules/video_editor/session/editor_autosave.h"

#include "core/platform/debug_log.h"
#include "modules/video_editor/session/editor_project_document.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

EditorAutosave::EditorAutosave(EditorSession& session, EditorProjectDocument& document, QString recoveryRoot,
                               QObject* parent)
    : QObject(parent), session_(session), document_(document), store_(std::move(recoveryRoot)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &EditorAutosave::writeNow);
    connect(&session_, &EditorSession::changed, this, &EditorAutosave::schedule);
    connect(&document_, &EditorProjectDocument::changed, this, &EditorAutosave::schedule);
}

void EditorAutosave::schedule() {
    if (released_) return;
    // Unsaved work is due when its revision differs from the one last written; with nothing
    // unsaved, a leftover copy still needs clearing.
    const bool due = document_.isModified() ? session_.revision() != writtenRevision_ : store_.hasCopy();
    if (!due || timer_.isActive()) return;
    // Throttled, not postponed: the first change of a burst starts the
    // clock and later ones ride on the same write.
    timer_.start();
}

void EditorAutosave::writeNow() {
    timer_.stop();
    if (released_) return;
    if (!document_.isModified()) {
        store_.clear();
        writtenRevision_ = -1;
        return;
    }
    if (session_.revision() == writtenRevision_ && store_.hasCopy()) return;
    const QString error = store_.write(session_.project(), document_.path());
    // Leaving writtenRevision_ as it was keeps this revision due, so the next change signal starts
    // another attempt.
    if (!error.isEmpty()) {
        debugLog(QStringLiteral("Autosave error: ") + error);
        return;
    }
    writtenRevision_ = session_.revision();
    ++writes_;
}

void EditorAutosave::flush() {
    if (timer_.isActive()) writeNow();
}

void EditorAutosave::release() {
    timer_.stop();
    released_ = true;
    store_.release();
}

}  // namespace vorela
