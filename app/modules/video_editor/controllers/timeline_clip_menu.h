#pragma once

#include <QList>
#include <QString>

#include "modules/video_editor/models/timeline_clip.h"

namespace vorela {

// One line of a clip's context menu; an empty value is a divider.
struct ClipMenuEntry {
    QString value;
    QString label;
    QString hint;      // shortcut shown at the right
    QString subtitle;  // second line
    bool enabled = true;

    bool isDivider() const { return value.isEmpty(); }
};

// What the menu needs to know besides the clip.
struct ClipMenuContext {
    double playheadSeconds = 0;
    bool hasClipboardClip = false;
    int selectedClipCount = 0;
    bool hasGroupedSelection = false;
};

// The entries of a clip's context menu, in order.
QList<ClipMenuEntry> clipContextMenuEntries(const TimelineClip& clip, const ClipMenuContext& context);

// The lines of the clip's properties dialog ("Tipo: Video", "Inicio: 0:05", …).
QStringList clipPropertyLines(const TimelineClip& clip);

}  // namespace vorela
