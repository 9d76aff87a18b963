#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "modules/video_editor/models/editor_project.h"

class QLockFile;

namespace vorela {

// Work left behind by an editor that ended without closing (a crash, a
// kill, a power cut).
struct RecoveredWork {
    EditorProject project;
    std::optional<QString> projectPath;  // the project file it was saved as, if any
    QDateTime savedAt;                   // when it was last written
    QString slot;                        // the folder it came from (to drop it afterwards)
};

// What a look for left-behind work found.
struct RecoveryScan {
    std::optional<RecoveredWork> work;  // the newest readable one
    // One Spanish line per recovery file that could not be read; each was
    // set aside (renamed with a timestamp) so it never blocks a start again.
    QStringList problems;
};

// Crash recovery of the video editor. Each running editor owns one slot, a
// folder under the recovery root holding a lock (held while the editor
// runs), the project as last written ("proyecto.vorela", atomically) and a
// small note ("nota.json": the project's own file and the time). A slot whose
// lock is free belongs to an editor that is gone: its project is offered
// back once, then the slot is removed.
class ProjectRecoveryStore {
public:
    // root: where the slots live; empty = the default (the application
    // support folder + "recuperacion").
    explicit ProjectRecoveryStore(QString root = {});
    ~ProjectRecoveryStore();
    ProjectRecoveryStore(const ProjectRecoveryStore&) = delete;
    ProjectRecoveryStore& operator=(const ProjectRecoveryStore&) = delete;

    static QString defaultRoot();
    const QString& root() const { return root_; }
    // This editor's slot (made on first write); empty before.
    const QString& slot() const { return slot_; }

    // Left-behind work of editors that are gone (never this one's own).
    // Unreadable files are set aside under "apartados" with a timestamp.
    RecoveryScan scan();
    // Removes a slot that was recovered or declined.
    static void dropSlot(const QString& slot);

    // Writes the project into this editor's slot; empty on success, else a
    // Spanish message. The previous copy stays whole until the new one is.
    QString write(const EditorProject& project, const std::optional<QString>& projectPath);
    // Nothing to recover any more (saved, discarded): the copy goes, the
    // slot stays claimed.
    void clear();
    // The editor closes normally: the slot goes entirely.
    void release();
    bool hasCopy() const;

    static constexpr const char* kProjectFileName = "proyecto.vorela";
    static constexpr const char* kNoteFileName = "nota.json";
    static constexpr const char* kLockFileName = "sesion.lock";
    static constexpr const char* kSetAsideFolder = "apartados";

private:
    bool claimSlot();

    QString root_;
    QString slot_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace vorela
