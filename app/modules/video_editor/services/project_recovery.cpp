/*
 * Keeps a crash copy of the open project on disk and finds the copies of editors that have ended.
 * The first write claims a slot, which sets slot_ and lock_ together; later writes reuse it until
 * release gives both up. scan tells live slots from abandoned ones by trying each lock, and reads
 * a project only while holding that lock. It answers the newest readable project but leaves its
 * folder in place, so the caller has to pass the slot to dropSlot once the work is recovered or
 * declined.
 */
#include "modules/video_editor/services/project_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>

#include "core/platform/debug_log.h"
#include "core/platform/services.h"
#include "modules/video_editor/models/project_file.h"

namespace vorela {
namespace {

constexpr qint64 kNoteMaxBytes = 64 * 1024;
const QString kSlotPrefix = QStringLiteral("sesion-");

struct Note {
    std::optional<QString> projectPath;
    QDateTime savedAt;
};

// The note is optional: if it is missing, too large or not JSON, the project file's modification
// time stands in for savedAt and projectPath stays unset. An invalid time in the note falls back
// the same way.
Note readNote(const QString& slot, const QString& projectFile) {
    Note note;
    note.savedAt = QFileInfo(projectFile).lastModified();
    QFile file(QDir(slot).filePath(QString::fromLatin1(ProjectRecoveryStore::kNoteFileName)));
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kNoteMaxBytes || !file.open(QIODevice::ReadOnly)) return note;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    const QString path = json.value(QStringLiteral("projectPath")).toString();
    if (!path.isEmpty()) note.projectPath = path;
    const QDateTime savedAt = QDateTime::fromString(json.value(QStringLiteral("savedAt")).toString(), Qt::ISODate);
    if (savedAt.isValid()) note.savedAt = savedAt;
    return note;
}

// Moves an unreadable copy out of the way under a name with the time it was
// found; answers the new name, empty when it could not be moved (it is then
// deleted, so it can never block a start).
QString setAside(const QString& root, const QString& file) {
    const QDir folder(QDir(root).filePath(QString::fromLatin1(ProjectRecoveryStore::kSetAsideFolder)));
    if (!folder.mkpath(QStringLiteral("."))) {
        QFile::remove(file);
        return {};
    }
    const QString stamp = services().clock->now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // Two copies set aside within one second share a stamp, so the second gets "_2", the third
    // "_3". A failed rename ends the search, since another number would not help, and the file is
    // deleted below.
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? QStringLiteral("proyecto-%1.vorela").arg(stamp)
                                    : QStringLiteral("proyecto-%1_%2.vorela").arg(stamp).arg(n);
        if (QFileInfo::exists(folder.filePath(name))) continue;
        if (QFile::rename(file, folder.filePath(name))) return folder.filePath(name);
        break;
    }
    QFile::remove(file);
    return {};
}

}  // namespace

ProjectRecoveryStore::ProjectRecoveryStore(QString root) : root_(root.isEmpty() ? defaultRoot() : std::move(root)) {}

ProjectRecoveryStore::~ProjectRecoveryStore() = default;  // the lock is let go; a copy left here is offered later

QString ProjectRecoveryStore::defaultRoot() {
    const auto& folders = services().folders;
    const QString base = folders ? folders->applicationSupportDir() : QString();
    return QDir(base.isEmpty() ? QDir::homePath() : base).filePath(QStringLiteral("recuperacion"));
}

bool ProjectRecoveryStore::claimSlot() {
    if (lock_) return true;
    if (!QDir().mkpath(root_)) return false;
    const QDir root(root_);
    // The process id keeps editors running now apart; the milliseconds keep this slot apart from
    // one left by an earlier process that had the same id.
    const QString base = kSlotPrefix + QString::number(QCoreApplication::applicationPid()) + u'-' +
                         QString::number(QDateTime::currentMSecsSinceEpoch());
    for (int n = 0; n < 100; ++n) {
        const QString name = n == 0 ? base : base + u'-' + QString::number(n);
        // mkdir also fails when the folder exists, so a success means this call made it and no
        // other editor owns it. In an unwritable root all 100 tries fail and the claim answers
        // false.
        if (!root.mkdir(name)) continue;  // taken (or not writable)
        auto lock = std::make_unique<QLockFile>(root.filePath(name) + u'/' + QString::fromLatin1(kLockFileName));
        // Zero turns off expiry by age, which QLockFile otherwise applies after 30 seconds.
        // Without it a long-running editor's lock could pass for abandoned.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            QDir(root.filePath(name)).removeRecursively();
            return false;
        }
        slot_ = root.filePath(name);
        lock_ = std::move(lock);
        return true;
    }
    return false;
}

RecoveryScan ProjectRecoveryStore::scan() {
    RecoveryScan result;
    const QDir root(root_);
    if (!root.exists()) return result;
    const QStringList found = root.entryList({kSlotPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : found) {
        const QString slot = root.filePath(name);
        // Both paths come from root.filePath, so comparing the text is enough. Before the first
        // write slot_ is empty and matches nothing.
        if (slot == slot_) continue;
        QLockFile lock(slot + u'/' + QString::fromLatin1(kLockFileName));
        lock.setStaleLockTime(0);  // only an editor that is gone lets go of it
        if (!lock.tryLock(0)) continue;
        const QString projectFile = QDir(slot).filePath(QString::fromLatin1(kProjectFileName));
        if (!QFileInfo(projectFile).isFile()) {
            // The lock file lies inside the folder about to be removed, and an open file would
            // keep Windows from deleting it, so the lock goes first.
            lock.unlock();
            dropSlot(slot);  // nothing was left to recover
            continue;
        }
        const ProjectFileResult read = readProjectFile(projectFile);
        if (!read.ok()) {
            const QString moved = setAside(root_, projectFile);
            debugLog(QStringLiteral("Recovery file unreadable: ") + read.error);
            result.problems << (moved.isEmpty()
                                    ? QStringLiteral("No se pudo leer una copia de recuperación y se descartó: %1")
                                          .arg(read.error)
                                    : QStringLiteral("No se pudo leer una copia de recuperación; se apartó como «%1»: %2")
                                          .arg(QDir::toNativeSeparators(moved), read.error));
            lock.unlock();
            dropSlot(slot);
            continue;
        }
        const Note note = readNote(slot, projectFile);
        // With equal times the first by name stays. An older readable slot is not removed, so a
        // later scan can still offer it.
        if (!result.work || note.savedAt > result.work->savedAt) {
            result.work = RecoveredWork{read.content->project, note.projectPath, note.savedAt, slot};
        }
    }
    return result;
}

void ProjectRecoveryStore::dropSlot(const QString& slot) {
    // The removal is recursive, so the name is checked first: an empty path, the recovery root or
    // the set-aside folder does not start with the slot prefix and is left alone.
    if (slot.isEmpty() || !QFileInfo(slot).fileName().startsWith(kSlotPrefix)) return;
    QDir(slot).removeRecursively();
}

QString ProjectRecoveryStore::write(const EditorProject& project, const std::optional<QString>& projectPath) {
    if (!claimSlot()) return QStringLiteral("No se pudo preparar la carpeta de recuperación %1.").arg(root_);
    // The project goes before the note. If it fails, the error is returned and the earlier note
    // still describes the earlier copy.
    const QString error = writeProjectFile(QDir(slot_).filePath(QString::fromLatin1(kProjectFileName)), project);
    if (!error.isEmpty()) return error;
    QJsonObject note;
    if (projectPath) note.insert(QStringLiteral("projectPath"), *projectPath);
    note.insert(QStringLiteral("savedAt"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    QSaveFile file(QDir(slot_).filePath(QString::fromLatin1(kNoteFileName)));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(note).toJson(QJsonDocument::Compact));
        file.commit();  // the note is a convenience: the project alone is enough
    }
    return {};
}

bool ProjectRecoveryStore::hasCopy() const {
    return !slot_.isEmpty() && QFileInfo(QDir(slot_).filePath(QString::fromLatin1(kProjectFileName))).isFile();
}

void ProjectRecoveryStore::clear() {
    // Only the two files go; slot_ and lock_ stay, so the next write lands in the same folder.
    if (slot_.isEmpty()) return;
    QFile::remove(QDir(slot_).filePath(QString::fromLatin1(kProjectFileName)));
    QFile::remove(QDir(slot_).filePath(QString::fromLatin1(kNoteFileName)));
}

void ProjectRecoveryStore::release() {
    if (slot_.isEmpty()) return;
    // The order matters: the project goes first, so a folder that cannot be removed has nothing to
    // offer later; the lock is let go before its folder is deleted; slot_ is emptied last because
    // dropSlot reads it. A write after this claims a new slot.
    clear();
    lock_.reset();
    dropSlot(slot_);
    slot_.clear();
}

}  // namespace vorela
