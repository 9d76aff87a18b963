/*
 * Builds the contents of a clip's context menu and properties dialog as plain data, without
 * running any action. The menu starts with audio entries that depend on the clip's type, followed
 * by editing, grouping and navigation entries that are the same for each clip. What can't be done
 * at the moment is disabled rather than left out, judged from the clip and the context passed in.
 */
#include "modules/video_editor/controllers/timeline_clip_menu.h"

#include "modules/video_editor/controllers/timeline_geometry.h"

namespace vorela {

QList<ClipMenuEntry> clipContextMenuEntries(const TimelineClip& clip, const ClipMenuContext& context) {
    QList<ClipMenuEntry> entries;
    const auto add = [&](const char* value, const QString& label, const QString& hint = {}, bool enabled = true) {
        entries.append(ClipMenuEntry{QString::fromLatin1(value), label, hint, {}, enabled});
    };
    // A default entry has an empty value, which is what isDivider() tests.
    const auto divider = [&] { entries.append(ClipMenuEntry{}); };
    if (clip.type() == TimelineClipType::video) {
        add("edit_audio", QStringLiteral("Editar audio"));
        add("separate_audio", QStringLiteral("Separar audio"));
        // Applies to the entry just added, so it must directly follow that call.
        entries.last().subtitle = QStringLiteral("Convierte el audio en un clip independiente.");
    } else if (clip.type() == TimelineClipType::music || clip.type() == TimelineClipType::originalAudio) {
        add("edit_audio", QStringLiteral("Editar audio y efectos"));
    }
    // Other clip types have no audio entries, and the menu must not open with a divider.
    if (!entries.isEmpty()) divider();
    const double t = context.playheadSeconds;
    // Both halves must be longer than 0.05 s: a clip from 10 to 14 s splits strictly between 10.05
    // and 13.95. A clip of 0.1 s or less can't be split.
    const bool canSplit = t > clip.startSeconds() + 0.05 && t < clip.endSeconds() - 0.05;
    add("copy", QStringLiteral("Copiar"), QStringLiteral("Ctrl+C"));
    add("cut", QStringLiteral("Cortar"), QStringLiteral("Ctrl+X"));
    add("paste", QStringLiteral("Pegar en el cabezal"), QStringLiteral("Ctrl+V"), context.hasClipboardClip);
    add("duplicate", QStringLiteral("Duplicar"), QStringLiteral("Ctrl+D"));
    add("split", QStringLiteral("Dividir en el cabezal"), QStringLiteral("S"), canSplit);
    add("delete", QStringLiteral("Eliminar"), QStringLiteral("Supr"));
    divider();
    add("group", QStringLiteral("Agrupar selección"), QStringLiteral("Ctrl+G"), context.selectedClipCount > 1);
    add("ungroup", QStringLiteral("Desagrupar"), {}, context.hasGroupedSelection);
    divider();
    add("go_start", QStringLiteral("Ir al inicio del clip"));
    add("go_end", QStringLiteral("Ir al final del clip"));
    add("properties", QStringLiteral("Propiedades"));
    return entries;
}

QStringList clipPropertyLines(const TimelineClip& clip) {
    using timeline_geometry::fmt;
    // Any type other than video is shown as audio.
    const bool video = clip.type() == TimelineClipType::video;
    return {QStringLiteral("Tipo: ") + (video ? QStringLiteral("Video") : QStringLiteral("Audio")),
            QStringLiteral("Inicio: ") + fmt(clip.startSeconds()),
            QStringLiteral("Duración: ") + fmt(clip.durationSeconds()),
            QStringLiteral("Final: ") + fmt(clip.endSeconds())};
}

}  // namespace vorela
