#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <functional>

namespace vorela {

class EditorSession;

// The desktop clip commands on the timeline's selection, with their enabling
// rules: the rows of the "Ediciones" panel and the keyboard shortcuts read
// them from here, so a button and its key can never disagree.
struct DesktopClipCommand {
    QString id;           // "split", "duplicate", "copy", "paste", "group", "ungroup", "delete"
    QString title;        // "Dividir", …
    QString description;  // one line under the title
    std::function<bool(const EditorSession&)> enabled;
    std::function<void(EditorSession&)> run;
};

// In panel order: Dividir, Duplicar, Copiar, Pegar, Agrupar, Desagrupar, Eliminar.
const QList<DesktopClipCommand>& desktopClipCommands();
const DesktopClipCommand& desktopClipCommand(const QString& id);

bool canGroupDesktopClips(const EditorSession& session);
bool canUngroupDesktopClips(const EditorSession& session);

// One keyboard shortcut of the desktop layout.
struct DesktopShortcut {
    QKeyCombination keys;
    QString operation;  // e.g. "shortcutCopyDesktopClip", "undoTimelineEdit"
    std::function<void(EditorSession&)> run;
};

// The twelve: Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+A, Ctrl+D, Ctrl+G, Ctrl+Shift+G,
// S, Delete, Escape, Ctrl+Z, Ctrl+Y.
const QList<DesktopShortcut>& desktopShortcuts();

// Runs the shortcut bound to keys. Nothing runs (false) when no shortcut is
// bound, or when shortcuts are not allowed now (busy, or a text field has
// the keyboard focus: see EditorSession::shortcutsAllowed); the command's own
// enabling rule still applies after that.
bool runDesktopShortcut(EditorSession& session, QKeyCombination keys);

}  // namespace vorela
