/*
 * Keeps the desktop clip actions as two tables of callables over an EditorSession. The command
 * table pairs each action with the rule that enables it, and the shortcut table binds keys to
 * actions, reusing those commands by id through guarded(). A key press enters at
 * runDesktopShortcut(), which checks the session's general permission, finds the matching row and
 * runs it; a guarded row then asks its command's rule before acting. The tables hold no session
 * state, so the session is passed in on every call.
 */
#include "modules/video_editor/controllers/desktop_clip_commands.h"

#include <stdexcept>

#include "modules/video_editor/session/editor_session.h"

namespace vorela {

bool canGroupDesktopClips(const EditorSession& session) {
    // Grouping needs at least two selected clips on top of the ordinary edit permission; with one
    // selected, the command stays disabled.
    return session.canEditDesktopSelectedClip() && session.project().timeline.selectedClipIds.size() > 1;
}

bool canUngroupDesktopClips(const EditorSession& session) {
    return session.canEditDesktopSelectedClip() && session.project().timeline.hasGroupedSelection();
}

const QList<DesktopClipCommand>& desktopClipCommands() {
    // Built once on first use. The ids are lookup keys for desktopClipCommand() and guarded(), so
    // renaming one here means renaming it in the shortcut table too.
    static const QList<DesktopClipCommand> commands{
        {QStringLiteral("split"), QStringLiteral("Dividir"), QStringLiteral("Corta el clip en la posición del cabezal"),
         [](const EditorSession& s) { return s.canSplitDesktopSelectedClip(); },
         [](EditorSession& s) { s.splitDesktopSelectedClip(); }},
        {QStringLiteral("duplicate"), QStringLiteral("Duplicar"), QStringLiteral("Crea una copia del clip seleccionado"),
         [](const EditorSession& s) { return s.canEditDesktopSelectedClip(); },
         [](EditorSession& s) { s.duplicateDesktopSelectedClip(); }},
        {QStringLiteral("copy"), QStringLiteral("Copiar"), QStringLiteral("Guarda el clip en el portapapeles del editor"),
         [](const EditorSession& s) { return s.canEditDesktopSelectedClip(); },
         [](EditorSession& s) { s.copyDesktopSelectedClip(); }},
        {QStringLiteral("paste"), QStringLiteral("Pegar"), QStringLiteral("Inserta la copia en el cabezal de reproducción"),
         [](const EditorSession& s) { return s.canPasteDesktopClip(); },
         [](EditorSession& s) { s.pasteDesktopClip(); }},
        {QStringLiteral("group"), QStringLiteral("Agrupar"), QStringLiteral("Mantén varios clips unidos al moverlos"),
         canGroupDesktopClips, [](EditorSession& s) { s.groupDesktopSelectedClips(); }},
        {QStringLiteral("ungroup"), QStringLiteral("Desagrupar"), QStringLiteral("Separa los clips del grupo seleccionado"),
         canUngroupDesktopClips, [](EditorSession& s) { s.ungroupDesktopSelectedClips(); }},
        {QStringLiteral("delete"), QStringLiteral("Eliminar"), QStringLiteral("Quita el clip seleccionado del proyecto"),
         [](const EditorSession& s) { return s.canEditDesktopSelectedClip(); },
         [](EditorSession& s) { s.deleteDesktopSelectedClips(); }},
    };
    return commands;
}

const DesktopClipCommand& desktopClipCommand(const QString& id) {
    // The returned reference points into the static list and stays valid after the call. An
    // unknown id throws instead of yielding an empty command.
    for (const DesktopClipCommand& command : desktopClipCommands())
        if (command.id == id) return command;
    throw std::out_of_range("no such desktop clip command");
}

namespace {

// A command run from a key: only when its enabling rule holds.
std::function<void(EditorSession&)> guarded(const QString& id) {
    // The id is captured by value because the callable outlives the argument. Lookup and rule
    // check both happen at each key press, so the answer follows the session's current state, and
    // a misspelt id would throw at the press, not when the table is built.
    return [id](EditorSession& s) {
        const DesktopClipCommand& command = desktopClipCommand(id);
        if (command.enabled(s)) command.run(s);
    };
}

}  // namespace

const QList<DesktopShortcut>& desktopShortcuts() {
    // Cut, select all, clear selection, undo and redo have no row in desktopClipCommands(), so
    // they call the session directly with no enabling rule applied here.
    static const QList<DesktopShortcut> shortcuts{
        {Qt::CTRL | Qt::Key_C, QStringLiteral("shortcutCopyDesktopClip"), guarded(QStringLiteral("copy"))},
        {Qt::CTRL | Qt::Key_V, QStringLiteral("shortcutPasteDesktopClip"), guarded(QStringLiteral("paste"))},
        {Qt::CTRL | Qt::Key_X, QStringLiteral("shortcutCutDesktopClip"),
         [](EditorSession& s) { s.cutDesktopSelectedClips(); }},
        {Qt::CTRL | Qt::Key_A, QStringLiteral("shortcutSelectAllDesktopClips"),
         [](EditorSession& s) { s.selectAllDesktopClips(); }},
        {Qt::CTRL | Qt::Key_D, QStringLiteral("shortcutDuplicateDesktopClip"), guarded(QStringLiteral("duplicate"))},
        {Qt::CTRL | Qt::Key_G, QStringLiteral("shortcutGroupDesktopClips"), guarded(QStringLiteral("group"))},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_G, QStringLiteral("shortcutUngroupDesktopClips"),
         guarded(QStringLiteral("ungroup"))},
        {QKeyCombination(Qt::Key_S), QStringLiteral("shortcutSplitDesktopClip"), guarded(QStringLiteral("split"))},
        {QKeyCombination(Qt::Key_Delete), QStringLiteral("shortcutDeleteDesktopClip"), guarded(QStringLiteral("delete"))},
        {QKeyCombination(Qt::Key_Escape), QStringLiteral("shortcutClearDesktopSelection"),
         [](EditorSession& s) { s.clearDesktopSelection(); }},
        {Qt::CTRL | Qt::Key_Z, QStringLiteral("undoTimelineEdit"), [](EditorSession& s) { s.undoTimelineEdit(); }},
        {Qt::CTRL | Qt::Key_Y, QStringLiteral("redoTimelineEdit"), [](EditorSession& s) { s.redoTimelineEdit(); }},
    };
    return shortcuts;
}

bool runDesktopShortcut(EditorSession& session, QKeyCombination keys) {
    if (!session.shortcutsAllowed()) return false;
    for (const DesktopShortcut& shortcut : desktopShortcuts()) {
        // Modifiers must match exactly, so Ctrl+Shift+G does not trigger the Ctrl+G row.
        if (shortcut.keys == keys) {
            shortcut.run(session);
            // True means a binding was found, not that something changed: Ctrl+G with a single
            // clip selected returns true although its guard skips the grouping.
            return true;
        }
    }
    return false;
}

}  // namespace vorela
