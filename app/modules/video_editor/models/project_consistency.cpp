/*
 * Checks a project against its structural rules and answers with the first breach found, as a
 * short text naming what is wrong. The track and clip checks run first, then the selection checks,
 * and last a comparison with a freshly synced copy, so a later check is reached only when the
 * earlier ones found nothing. The project passed in is not changed.
 */
#include "modules/video_editor/models/project_consistency.h"

#include <QSet>

namespace vorela {
namespace {

QString trackProblems(const EditorTimelineState& t) {
    QSet<QString> trackIds;
    for (const TimelineTrack& track : t.tracks) {
        if (trackIds.contains(track.id())) return QStringLiteral("two tracks ") + track.id();
        trackIds.insert(track.id());
        QSet<QString> clipIds;
        for (const TimelineClip& clip : track.clips()) {
            if (clipIds.contains(clip.id())) return QStringLiteral("two clips %1 on %2").arg(clip.id(), track.id());
            clipIds.insert(clip.id());
            if (!clip.isNormalized()) return QStringLiteral("clip not normalised ") + clip.id();
            if (!trackAcceptsClip(track.type(), clip.type())) {
                return QStringLiteral("wrong kind %1 on %2").arg(clip.id(), track.id());
            }
        }
    }
    return {};
}

QString selectionProblems(const EditorTimelineState& t) {
    const auto selected = t.selectedTrack();
    if (t.selectedTrackId && !selected) return QStringLiteral("selected track missing ") + *t.selectedTrackId;
    if (!selected && !t.selectedClipIds.isEmpty()) return QStringLiteral("selected clips without a track");
    if (!selected && t.selectedClipId) return QStringLiteral("primary clip without a track");
    // Past the checks above, a non-empty selection means that selected holds a track, so the
    // dereference in this loop is valid.
    for (const QString& id : t.selectedClipIds) {
        if (!selected->hasClip(id)) return QStringLiteral("selected clip %1 not on %2").arg(id, selected->id());
    }
    if (t.selectedClipId && !t.selectedClipIds.contains(*t.selectedClipId)) {
        return QStringLiteral("primary clip %1 outside the selection").arg(*t.selectedClipId);
    }
    return {};
}

}  // namespace

QString projectProblems(const EditorProject& project) {
    if (QString p = trackProblems(project.timeline); !p.isEmpty()) return p;
    if (QString p = selectionProblems(project.timeline); !p.isEmpty()) return p;
    // The sync runs on a copy, since the project is const; if it changes the copy's content, the
    // original was out of step.
    EditorProject synced = project;
    syncCanonicalTracks(synced);
    if (!synced.sameContent(project)) return QStringLiteral("canonical tracks out of step with the video and music");
    return {};
}

}  // namespace vorela
