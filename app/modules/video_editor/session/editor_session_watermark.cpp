// Watermark panel and transform commands of the editor session.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// --- Watermarks ------------------------------------------------------------------

WatermarkDraft EditorSession::watermarkDraftForSelection() const {
    // With a video clip selected its own list is edited, otherwise the
    // project's list: each list is read from where it is written. (Starting
    // a clip's list from the project's marks would store them on the clip
    // as well, and the preview and the export would draw them twice.)
    WatermarkDraft draft;
    const EditorTimelineState& t = state_.timeline;
    const auto clip = t.selectedClip();
    if (clip && clip->type() == TimelineClipType::video) {
        // The track id is read without a check: a selected clip is taken to imply a selected
        // track. The target set here later decides where finishWatermarkEditing writes the list; a
        // draft without a target means the project's own list.
        draft.target = ClipRef{*t.selectedTrackId, clip->id()};
        draft.elements = clip->watermarks();
    } else {
        draft.elements = state_.watermark.videoWatermarks;
    }
    return draft;
}

// Runs an edit on the open draft and emits changed() only if the draft differs afterwards, so an
// edit that returns early causes no repaint. Without an open draft the edit is not run at all,
// which is why the lambdas passed in need no check for it.
void EditorSession::updateWatermarkDraft(const std::function<void(WatermarkDraft&)>& edit) {
    if (!drafts_.watermark) return;
    const WatermarkDraft before = *drafts_.watermark;
    edit(*drafts_.watermark);
    if (!(*drafts_.watermark == before)) emit changed();
}

// Copies the typed text into the selected mark. Edits running inside updateWatermarkDraft may call
// it, because their d refers to this same draft object. With no valid selection, such as -1, the
// text stays in the draft only.
void EditorSession::syncWatermarkText() {
    if (!drafts_.watermark) return;
    WatermarkDraft& d = *drafts_.watermark;
    if (d.selected >= 0 && d.selected < d.elements.size()) {
        d.elements[d.selected] = d.elements.at(d.selected).copyWith({.text = d.text});
    }
}

void EditorSession::openWatermarkMenu() {
    if (!state_.video.activeVideo() && !state_.media.outputVideo) {
        showMessage(QStringLiteral("Primero selecciona un video."));
        return;
    }
    if (state_.ui.busy) {
        showMessage(QStringLiteral("Primero selecciona un video."));
        return;
    }
    discardDraftsExcept(QStringLiteral("watermark"));
    drafts_.watermark = watermarkDraftForSelection();
    state_.ui.selectedTool = QStringLiteral("watermark");
    emit changed();
}

void EditorSession::addVideoWatermark() {
    updateWatermarkDraft([this](WatermarkDraft& d) {
        // Saves the typed text into the mark selected so far, before the selection and d.text move
        // on to the new one.
        syncWatermarkText();
        // The current count is passed on and is also the new mark's index: with two marks in the
        // list, the third is created with 2 and then selected at index 2.
        d.elements.append(VideoWatermarkElement::newElement(int(d.elements.size())));
        d.selected = int(d.elements.size()) - 1;
        d.text = d.elements.last().text();
    });
}

void EditorSession::selectVideoWatermark(int index) {
    updateWatermarkDraft([this, index](WatermarkDraft& d) {
        // Must run before d.selected changes, or the old mark's text would be written into the
        // newly selected one.
        syncWatermarkText();
        d.selected = index;
        // An index outside the list is kept as the selection but clears the text, so -1 serves to
        // deselect.
        d.text = index >= 0 && index < d.elements.size() ? d.elements.at(index).text() : QString();
    });
}

void EditorSession::setWatermarkText(const QString& text) {
    updateWatermarkDraft([this, &text](WatermarkDraft& d) {
        d.text = text;
        syncWatermarkText();  // the preview follows the typing
    });
}

void EditorSession::updateSelectedVideoWatermark(const VideoWatermarkElement& element) {
    updateWatermarkDraft([&element](WatermarkDraft& d) {
        if (d.selected >= 0 && d.selected < d.elements.size()) d.elements[d.selected] = element;
    });
}

void EditorSession::removeSelectedVideoWatermark() {
    updateWatermarkDraft([](WatermarkDraft& d) {
        if (d.selected < 0 || d.selected >= d.elements.size()) return;
        d.elements.removeAt(d.selected);
        // The index stays where it is, which selects the mark that followed the removed one,
        // unless the last was removed. Removing index 2 of three leaves two marks and gives min(2,
        // 1) = 1; an emptied list gives -1.
        d.selected = d.elements.isEmpty() ? -1 : std::min(d.selected, int(d.elements.size()) - 1);
        d.text = d.selected >= 0 ? d.elements.at(d.selected).text() : QString();
    });
}

void EditorSession::removeAllVideoWatermarks() {
    updateWatermarkDraft([](WatermarkDraft& d) {
        d.elements.clear();
        d.selected = -1;
        d.text.clear();
    });
}

void EditorSession::startWatermarkGesture() {
    updateWatermarkDraft([](WatermarkDraft& d) {
        // Keeps a copy of the mark as it was when the gesture began. Each later update is computed
        // from this copy, so scale and rotation must be totals since the start and not steps since
        // the previous event.
        if (d.selected >= 0 && d.selected < d.elements.size()) d.gestureStart = d.elements.at(d.selected);
    });
}

void EditorSession::updateWatermarkGesture(QPointF focal, double scale, double rotation, const QRectF& videoRect) {
    updateWatermarkDraft([&](WatermarkDraft& d) {
        // A repeated mark has no single place to drag, so gestures leave it alone. Updates that
        // arrive without a started gesture are dropped too.
        if (!d.gestureStart || d.gestureStart->repeated()) return;
        // The position below is divided by these sizes, so a video area that is not laid out yet
        // must stop here.
        if (videoRect.width() <= 1 || videoRect.height() <= 1) return;
        // The pointer may leave the video by up to 120 units on each side. Beyond that the update
        // is dropped and the mark keeps its last position.
        if (!videoRect.adjusted(-120, -120, 120, 120).contains(focal)) return;
        if (d.selected < 0 || d.selected >= d.elements.size()) return;
        const VideoWatermarkElement& start = *d.gestureStart;
        // Position is stored as a fraction of the video area, which makes it independent of the
        // preview size. With left = 100 and width = 400, a focal x of 300 gives 0.5, while 50
        // gives -0.125 and is clamped to 0.02. The limits keep the mark's position inside the
        // picture.
        d.elements[d.selected] = start.copyWith({
            .x = std::clamp((focal.x() - videoRect.left()) / videoRect.width(), 0.02, 0.98),
            .y = std::clamp((focal.y() - videoRect.top()) / videoRect.height(), 0.02, 0.98),
            .sizeRatio = std::clamp(start.sizeRatio() * scale, 0.01, 0.8),
            .rotation = std::clamp(start.rotation() + rotation, -1.55, 1.55),
        });
    });
}

void EditorSession::endWatermarkGesture() {
    updateWatermarkDraft([](WatermarkDraft& d) { d.gestureStart.reset(); });
}

std::optional<VideoWatermarkElement> EditorSession::selectedVideoWatermark() const {
    if (!drafts_.watermark) return std::nullopt;
    const WatermarkDraft& d = *drafts_.watermark;
    if (d.selected < 0 || d.selected >= d.elements.size()) return std::nullopt;
    return d.elements.at(d.selected);
}

QList<VideoWatermarkElement> EditorSession::previewProjectWatermarks() const {
    // Only a draft without a target edits the project's list; while a clip's marks are being
    // edited, the stored project marks are still shown.
    if (drafts_.watermark && !drafts_.watermark->target) return drafts_.watermark->elements;
    return state_.watermark.videoWatermarks;
}

QList<VideoWatermarkElement> EditorSession::previewClipWatermarks(const TimelineClip& clip) const {
    // The draft replaces the stored marks only for the clip it targets, so other clips keep
    // showing their own.
    if (drafts_.watermark && drafts_.watermark->target && drafts_.watermark->target->clipId == clip.id()) {
        return drafts_.watermark->elements;
    }
    return clip.watermarks();
}

void EditorSession::finishWatermarkEditing() {
    if (!drafts_.watermark) return;
    // Takes over the last typed text before the draft is copied for the edit.
    syncWatermarkText();
    const WatermarkDraft draft = *drafts_.watermark;
    bool stored = true;
    perform([&](EditorProject& p) {
        if (!draft.target) {
            p.watermark.videoWatermarks = draft.elements;
            return;
        }
        const auto track = p.timeline.trackById(draft.target->trackId);
        const auto clip = track ? track->clipById(draft.target->clipId) : std::nullopt;
        // False when the track or clip has gone since the menu was opened, or when the timeline
        // refuses the update.
        stored = clip && p.timeline.updateClip(clip->copyWith({.watermarks = draft.elements}), draft.target->trackId);
    });
    // On failure the draft and the menu stay open, so the edited marks are not lost.
    if (!stored) {
        showMessage(QStringLiteral("El video de la marca de agua ya no está en el proyecto."));
        return;
    }
    drafts_.watermark.reset();
    state_.ui.selectedTool = QStringLiteral("trim");
    state_.ui.status = QStringLiteral("Marca de agua guardada. Se aplicará al exportar.");
    emit changed();
    showMessage(QStringLiteral("Marca de agua guardada para la exportación."));
}

void EditorSession::closeWatermarkMenu() {
    if (!drafts_.watermark) return;
    // Drops the draft without writing it, so the previews fall back to the stored marks.
    drafts_.watermark.reset();
    state_.ui.selectedTool = QStringLiteral("trim");
    emit changed();
}

// --- Transform ---------------------------------------------------------------------

void EditorSession::updateSelectedVideoTransform(const QString& label, double rotationDelta, bool toggleHorizontal,
                                                 bool toggleVertical) {
    const EditorTimelineState& t = state_.timeline;
    const auto clip = t.selectedClip();
    if (!t.selectedTrack() || !clip || clip->type() != TimelineClipType::video) {
        showMessage(QStringLiteral("Selecciona el video que quieres modificar."));
        return;
    }
    // Brings the angle into the range above -π up to and including π. fmod keeps the sign of its
    // input, so negative results are lifted by a full turn first. Example: π/2 + π = 3π/2, which
    // is above π and becomes -π/2.
    constexpr double kTurn = 2 * std::numbers::pi;
    double rotation = std::fmod(clip->rotation() + rotationDelta, kTurn);
    if (rotation < 0) rotation += kTurn;
    if (rotation > std::numbers::pi) rotation -= kTurn;
    const TimelineClip changedClip = clip->copyWith({
        .rotation = rotation,
        .flipHorizontal = toggleHorizontal ? !clip->flipHorizontal() : clip->flipHorizontal(),
        .flipVertical = toggleVertical ? !clip->flipVertical() : clip->flipVertical(),
    });
    const QString trackId = *t.selectedTrackId;
    // When the update is refused, the status must not claim that the change was saved.
    if (!updateClip(changedClip, trackId)) return;
    setStatus(label + QStringLiteral(" guardado en ") + clip->name() + QStringLiteral(". Se aplicará al exportar."));
}

void EditorSession::rotate90() { updateSelectedVideoTransform(QStringLiteral("Giro 90°"), std::numbers::pi / 2, false, false); }
void EditorSession::rotate180() { updateSelectedVideoTransform(QStringLiteral("Giro 180°"), std::numbers::pi, false, false); }
// Three quarter turns one way equal one quarter turn the other way, so -π/2 ends at the same angle
// after wrapping.
void EditorSession::rotate270() { updateSelectedVideoTransform(QStringLiteral("Giro 270°"), -std::numbers::pi / 2, false, false); }
void EditorSession::flipHorizontal() { updateSelectedVideoTransform(QStringLiteral("Volteo horizontal"), 0, true, false); }
void EditorSession::flipVertical() { updateSelectedVideoTransform(QStringLiteral("Volteo vertical"), 0, false, true); }

}  // namespace vorela
