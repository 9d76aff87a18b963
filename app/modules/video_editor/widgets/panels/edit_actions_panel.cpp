/*
 * Lists the clip commands of the timeline as rows of buttons driven by one table, kActions. Each
 * entry joins a row's texts and tone with a rule that says whether the command is allowed and the
 * session method that runs it. The constructor turns entries into rows, and refresh() asks each
 * rule again to enable or disable its row.
 */
#include "modules/video_editor/widgets/panels/edit_actions_panel.h"

#include <QVBoxLayout>

#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"

namespace vorela {

namespace {

using Tone = DesktopListActionButton::Tone;

struct EditAction {
    const char* glyph;
    const char* title;
    const char* description;
    Tone tone;
    // Both pointers are called without a null check, so every entry must supply a rule and a
    // command. The command must be an EditorSession method that takes no arguments and returns
    // void.
    bool (*enabled)(const EditorSession&);
    void (EditorSession::*run)();
};

bool canEdit(const EditorSession& s) { return s.canEditDesktopSelectedClip(); }
bool canSplit(const EditorSession& s) { return s.canSplitDesktopSelectedClip(); }
bool canPaste(const EditorSession& s) { return s.canPasteDesktopClip(); }
// Grouping needs at least two selected clips on top of the edit rule: one selected clip leaves the
// row disabled.
bool canGroup(const EditorSession& s) {
    return s.canEditDesktopSelectedClip() && s.state().timeline.selectedClipIds.size() > 1;
}
bool canUngroup(const EditorSession& s) {
    return s.canEditDesktopSelectedClip() && s.state().timeline.hasGroupedSelection();
}

// Table order is display order, and refresh() finds a row's rule by the same index. A new command
// needs only a new entry here.
const EditAction kActions[] = {
    {"content_cut", "Dividir", "Corta el clip en la posición del cabezal", Tone::highlighted, canSplit,
     &EditorSession::splitDesktopSelectedClip},
    {"library_add", "Duplicar", "Crea una copia del clip seleccionado", Tone::normal, canEdit,
     &EditorSession::duplicateDesktopSelectedClip},
    {"content_copy", "Copiar", "Guarda el clip en el portapapeles del editor", Tone::normal, canEdit,
     &EditorSession::copyDesktopSelectedClip},
    {"content_paste", "Pegar", "Inserta la copia en el cabezal de reproducción", Tone::normal, canPaste,
     &EditorSession::pasteDesktopClip},
    {"link", "Agrupar", "Mantén varios clips unidos al moverlos", Tone::normal, canGroup,
     &EditorSession::groupDesktopSelectedClips},
    {"link_off", "Desagrupar", "Separa los clips del grupo seleccionado", Tone::normal, canUngroup,
     &EditorSession::ungroupDesktopSelectedClips},
    {"delete_outline", "Eliminar", "Quita el clip seleccionado del proyecto", Tone::danger, canEdit,
     &EditorSession::deleteDesktopSelectedClips},
};

}  // namespace

DesktopEditingActionsPanel::DesktopEditingActionsPanel(const VideoEditorContext& context, QWidget* parent)
    : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("DesktopEditingActionsPanel"));
    column()->addWidget(panel_kit::title(QStringLiteral("Ediciones"), this));
    column()->addWidget(panel_kit::hint(QStringLiteral("Selecciona un clip en el timeline y elige una acción."), this));
    column()->setSpacing(10);
    for (const EditAction& action : kActions) {
        // Titles and descriptions hold accented letters and are decoded as UTF-8; the glyph names
        // are plain ASCII, for which Latin-1 is enough.
        auto* row = new DesktopListActionButton(QString::fromLatin1(action.glyph), QString::fromUtf8(action.title),
                                                QString::fromUtf8(action.description), action.tone, this);
        const auto run = action.run;
        connect(row, &QAbstractButton::clicked, this, [this, run] { (session().*run)(); });
        column()->addWidget(row);
        rows_ << row;
    }
    column()->addStretch(1);
    refreshNow();
}

void DesktopEditingActionsPanel::refresh() {
    const bool isReady = ready();
    // Readiness is tested first, so no rule is asked while the panel is not ready.
    for (qsizetype i = 0; i < rows_.size(); ++i) rows_[i]->setEnabled(isReady && kActions[i].enabled(session()));
}

}  // namespace vorela
