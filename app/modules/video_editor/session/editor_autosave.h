#pragma once

#include <QObject>
#include <QTimer>

#include "modules/video_editor/services/project_recovery.h"

namespace vorela {

class EditorSession;
class EditorProjectDocument;

// Keeps a recovery copy of unsaved work: after a change the project is
// written to this editor's recovery slot, at most once every kIntervalMs
// (a burst of edits is one write, at most that late). When nothing is unsaved
// (a saved project, a new empty one) the copy is removed.
class EditorAutosave : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 3000;

    EditorAutosave(EditorSession& session, EditorProjectDocument& document, QString recoveryRoot = {},
                   QObject* parent = nullptr);

    ProjectRecoveryStore& store() { return store_; }
    // Writes now when a write is due (the editor is about to close).
    void flush();
    // The editor closes with nothing left to lose: the slot goes.
    void release();
    // Writes or clears at once, without waiting (tests, flush).
    void writeNow();
    int writes() const { return writes_; }

private:
    void schedule();

    EditorSession& session_;
    EditorProjectDocument& document_;
    ProjectRecoveryStore store_;
    QTimer timer_;
    int writtenRevision_ = -1;
    int writes_ = 0;
    bool released_ = false;
};

}  // namespace vorela
