/*
 * Ties the session's project to a file on disk and decides whether the work is unsaved by
 * comparing it with a snapshot, saved_, taken at the last save or open. Saving works on a JSON
 * copy of the project: media paths that point into a temporary folder are redirected to copies
 * beside the project file, while the session keeps its own paths. Opening and recovery push a
 * project into the session first and then set path_ and saved_. Each of these ends with changed()
 * on success, and a failed save or open leaves path_ and saved_ as they were.
 */
#include "modules/video_editor/session/editor_project_document.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

#include "core/platform/services.h"
#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {
namespace {

using Json = nlohmann::ordered_json;

// The keys of a project file that hold a media path.
bool isMediaPathKey(const std::string& key) {
    // A media path stored under a key not listed here is never copied on save, so a new media
    // field of the project file must be added.
    return key == "sourceVideo" || key == "processedVideo" || key == "sourceFile" || key == "musicFile" ||
           key == "syncedVideoPath" || key == "syncedMusicPath";
}

QStringList temporaryRoots() {
    QStringList roots;
    const auto& folders = services().folders;
    for (const QString& folder : {folders ? folders->temporaryDir() : QString(), QDir::tempPath()}) {
        // Canonical paths resolve symbolic links, so both sides of the prefix test are in the same
        // form. A folder that does not exist gives an empty path and is skipped, and two names for
        // one folder count once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && !roots.contains(canonical)) roots << canonical;
    }
    return roots;
}

bool livesInTemporaryFolder(const QString& path, const QStringList& roots) {
    const QFileInfo info(path);
    // A missing file cannot be copied, so it counts as not temporary and its path is saved
    // unchanged.
    if (!info.isFile()) return false;
    const QString canonical = info.canonicalFilePath();
    // The added slash keeps the root /tmp from matching a sibling such as /tmpfiles/a.wav.
    for (const QString& root : roots)
        if (canonical.startsWith(root + u'/')) return true;
    return false;
}

// Walks objects and arrays at any depth and hands visit a mutable reference, so the visitor can
// replace the path in place. A media key holding null is passed over.
template <typename Visit>
void forEachMediaPath(Json& json, const Visit& visit) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (isMediaPathKey(it.key()) && it.value().is_string()) {
                visit(it.value());
            } else {
                forEachMediaPath(it.value(), visit);
            }
        }
    } else if (json.is_array()) {
        for (Json& item : json) forEachMediaPath(item, visit);
    }
}

QString withExtension(QString path) {
    // "clip.mp4" becomes "clip.mp4.vorela", while "clip.VORELA" stays as it is because case is
    // ignored.
    if (QFileInfo(path).suffix().compare(QLatin1String(EditorProjectDocument::kExtension), Qt::CaseInsensitive) != 0)
        path += u'.' + QLatin1String(EditorProjectDocument::kExtension);
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

EditorProjectDocument::EditorProjectDocument(EditorSession& session, QObject* parent)
    : QObject(parent), session_(session) {}

QString EditorProjectDocument::displayName() const {
    if (!path_) return QStringLiteral("Proyecto sin título");
    return QFileInfo(*path_).completeBaseName();
}

EditorProject EditorProjectDocument::comparable(const EditorProject& project) const {
    EditorProject copy = project;
    // Selection and clipboard are emptied on both sides of the comparison, so selecting or copying
    // a clip does not mark the project as modified.
    copy.timeline.selectedTrackId.reset();
    copy.timeline.selectedClipId.reset();
    copy.timeline.selectedClipIds = {};
    copy.timeline.clipboardClips.clear();
    return copy;
}

bool EditorProjectDocument::isModified() const {
    // Without a snapshot there is nothing to compare with, so any content at all counts as
    // unsaved.
    if (saved_) return !comparable(session_.project()).sameContent(*saved_);
    return session_.hasProjectContent();
}

QString EditorProjectDocument::suggestedSavePath() const {
    if (path_) return *path_;
    const auto& folders = services().folders;
    const QString base = folders ? folders->documentsDir() : QDir::homePath();
    return QDir(base).filePath(QStringLiteral("Proyecto VORELA.") + QLatin1String(kExtension));
}

QString EditorProjectDocument::save(QString path) {
    path = withExtension(path);
    const QFileInfo target(path);
    // For "Viaje.vorela" this is the folder "Viaje - medios" next to it.
    const QString mediaFolder = target.dir().filePath(target.completeBaseName() + QStringLiteral(" - medios"));
    const QStringList roots = temporaryRoots();
    const EditorProject current = session_.project();
    Json json = projectToJson(current);
    QString failure;
    forEachMediaPath(json, [&](Json& value) {
        // The walk cannot be stopped from here, so after the first failure the remaining paths are
        // just passed over.
        if (!failure.isEmpty()) return;
        const QString file = QString::fromStdString(value.get<std::string>());
        if (!livesInTemporaryFolder(file, roots)) return;
        QString copy = copiedMedia_.value(file);
        // An earlier copy is reused only if it still exists and sits in this project's media
        // folder. Saving under another name therefore makes new copies, and saving twice to the
        // same place does not duplicate them.
        if (copy.isEmpty() || !QFileInfo(copy).isFile() || QFileInfo(copy).absolutePath() != mediaFolder) {
            try {
                copy = claimUnusedFileName(mediaFolder, QFileInfo(file).fileName());
                copyReplacing(file, copy);
            } catch (const std::exception& error) {
                if (!copy.isEmpty()) QFile::remove(copy);
                failure = QStringLiteral("No se pudo copiar «%1» junto al proyecto: %2")
                              .arg(QFileInfo(file).fileName(), QString::fromUtf8(error.what()));
                return;
            }
            copiedMedia_.insert(file, copy);
        }
        value = copy.toStdString();
    });
    if (!failure.isEmpty()) return failure;
    // The writer takes a project, so the redirected JSON is parsed back into one.
    const ProjectFileResult toWrite = projectFromJson(json);
    if (!toWrite.ok()) return QStringLiteral("No se pudo guardar el proyecto: ") + toWrite.error;
    const QString error = writeProjectFile(path, toWrite.content->project);
    if (!error.isEmpty()) return QStringLiteral("No se pudo guardar el proyecto: ") + error;
    path_ = path;
    // The snapshot comes from current, not from what was written: the session still holds the
    // temporary paths, and a snapshot with the redirected ones would differ from it at once.
    saved_ = comparable(current);
    rememberRecent(path);
    emit changed();
    return {};
}

QString EditorProjectDocument::open(const QString& path) {
    const ProjectFileResult read = readProjectFile(path);
    if (!read.ok()) return QStringLiteral("No se pudo abrir el proyecto: ") + read.error;
    session_.replaceProject(read.content->project);
    path_ = QFileInfo(path).absoluteFilePath();
    // Taken from the session rather than from the file, because replaceProject brings the
    // canonical tracks in step and may change what was read.
    saved_ = comparable(session_.project());
    copiedMedia_.clear();
    rememberRecent(*path_);
    emit changed();
    return {};
}

void EditorProjectDocument::forget() {
    path_.reset();
    saved_.reset();
    copiedMedia_.clear();
    emit changed();
}

void EditorProjectDocument::adoptRecovered(const EditorProject& project, const std::optional<QString>& path) {
    session_.replaceProject(project);
    // Cleared first, so a recovered project whose own file no longer reads is left without a path.
    path_.reset();
    saved_.reset();
    copiedMedia_.clear();
    if (path) {
        // Unsaved against its own file when that still reads; otherwise it
        // is new work that has never been saved.
        const ProjectFileResult read = readProjectFile(*path);
        if (read.ok()) {
            path_ = *path;
            EditorProject saved = read.content->project;
            syncCanonicalTracks(saved);  // as the session holds it once opened
            saved_ = comparable(saved);
        }
    }
    emit changed();
}

QStringList EditorProjectDocument::recentProjects() {
    const auto& preferences = services().preferences;
    if (!preferences) return {};
    const std::optional<QString> stored = preferences->getString(QString::fromLatin1(kRecentKey));
    if (!stored) return {};
    QStringList list;
    // Text that is not a JSON array yields no entries, and entries that are not strings come out
    // empty and are skipped.
    for (const QJsonValue& value : QJsonDocument::fromJson(stored->toUtf8()).array()) {
        const QString path = value.toString();
        if (!path.isEmpty() && QFileInfo(path).isFile() && !list.contains(path)) list << path;
        if (list.size() == kRecentMax) break;
    }
    return list;
}

void EditorProjectDocument::rememberRecent(const QString& path) {
    const auto& preferences = services().preferences;
    if (!preferences) return;
    QStringList list = recentProjects();
    // Removing before prepending moves a known path to the front instead of listing it twice. As
    // the list comes from recentProjects, files that have vanished drop out of the stored list
    // here.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentMax) list.removeLast();
    preferences->setString(QString::fromLatin1(kRecentKey),
                           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact)));
}

}  // namespace vorela
