// The canvas format panel of the editor session.

#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// Lets the user try a canvas format before committing it. Opening the panel creates a draft from
// the committed format, selecting changes only that draft, and applying writes it to the project
// through perform; closing drops it. While a draft exists the preview takes its aspect ratio from
// it, and selecting, applying or closing without one does nothing.
void EditorSession::openSocialMenu() {
    if (EditorRenderEngine::mainSequence(state_).isEmpty() || state_.ui.busy) {
        showMessage(QStringLiteral("Primero agrega un video al proyecto."));
        return;
    }
    discardDraftsExcept(QStringLiteral("social"));
    drafts_.social = SocialDraft{state_.social.committedSocialFormat};
    state_.ui.selectedTool = QStringLiteral("social");
    emit changed();
}

void EditorSession::selectSocialFormat(SocialFormat format) {
    if (!drafts_.social || state_.ui.busy) return;
    drafts_.social->format = format;
    state_.ui.status =
        QStringLiteral("Vista previa ") + socialFormatRatio(format) + QStringLiteral(". Haz clic en Aplicar para confirmar.");
    emit changed();
}

void EditorSession::applySocialFormat() {
    if (!drafts_.social || state_.ui.busy) return;
    // Copied out because the draft is reset below, while the format is still needed for the
    // messages.
    const SocialFormat format = drafts_.social->format;
    perform([format](EditorProject& p) { p.social.committedSocialFormat = format; });
    drafts_.social.reset();
    state_.ui.selectedTool = QStringLiteral("trim");
    state_.media.outputVideo.reset();  // the last export has another shape
    const QString ratio = socialFormatRatio(format);
    state_.ui.status = QStringLiteral("Formato ") + ratio + QStringLiteral(" aplicado al proyecto.");
    emit changed();
    showMessage(QStringLiteral("Formato ") + ratio + QStringLiteral(" aplicado."));
}

void EditorSession::closeSocialMenu() {
    if (!drafts_.social) return;
    drafts_.social.reset();
    state_.ui.selectedTool = QStringLiteral("trim");
    emit changed();
}

// The draft wins over the committed format, so closing the panel brings the old shape back without
// further work.
std::optional<double> EditorSession::previewCanvasAspectRatio() const {
    return socialFormatAspect(drafts_.social ? drafts_.social->format : state_.social.committedSocialFormat);
}

}  // namespace vorela
