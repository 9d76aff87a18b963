#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/video_editor/models/editor_project.h"

namespace vorela {

class EditorSession;

// The editor's project as a document: the file it was opened from or saved
// to (".vorela"), whether the work differs from that file, saving, opening
// and the list of recent projects. The selection alone never makes the work
// unsaved.
class EditorProjectDocument : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kExtension = "vorela";
    static constexpr const char* kRecentKey = "video_editor_recent_projects";
    static constexpr int kRecentMax = 8;

    explicit EditorProjectDocument(EditorSession& session, QObject* parent = nullptr);

    const std::optional<QString>& path() const { return path_; }
    // The file's name without the extension, or "Proyecto sin título".
    QString displayName() const;
    // True when closing now would lose work: a project never saved that has
    // content, or one that differs from its file.
    bool isModified() const;

    // Saves the project to path (".vorela" added when missing). Media that
    // lives only in the temporary folder (a detached sound, a trimmed copy)
    // is copied into a folder beside the project first, and the file points
    // there. Empty on success, else the Spanish message.
    QString save(QString path);
    QString suggestedSavePath() const;
    // Opens a project file into the session (its history starts empty).
    // Empty on success, else the Spanish message.
    QString open(const QString& path);
    // After a new project: no file, nothing unsaved.
    void forget();
    // Recovered work: it belongs to path (if any) but is not saved.
    void adoptRecovered(const EditorProject& project, const std::optional<QString>& path);

    // Recent project files that still exist, newest first.
    static QStringList recentProjects();
    static void rememberRecent(const QString& path);

signals:
    // The path or the saved state changed.
    void changed();

private:
    EditorProject comparable(const EditorProject& project) const;

    EditorSession& session_;
    std::optional<QString> path_;
    std::optional<EditorProject> saved_;  // the content as the file holds it (selection dropped)
    QHash<QString, QString> copiedMedia_;  // temporary file → its copy beside the project
};

}  // namespace vorela
