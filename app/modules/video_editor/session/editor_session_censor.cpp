// The censor panel of the editor session: automatic face censor settings
// and hand-drawn areas for the selected video clip.

#include <algorithm>

#include "modules/video_editor/session/editor_session.h"

namespace vorela {

namespace {

// Censor edits are collected in drafts_.censor and written to the clip only by
// applyManualCensorVideo. Changes to an open draft go through updateCensorDraft, which announces
// them only when something differs. A hand-drawn area takes three steps: start appends a
// placeholder, each move replaces it with the rectangle from the start point to the pointer, and
// end drops it if it never became usable. Apply may have to wait for the automatic face censor, so
// it works on copies and checks that the session still exists afterwards.
const QString kPickCensorClip = QStringLiteral("Selecciona en el timeline el video que quieres censurar.");

// The rectangle between two points inside the video rectangle r, as
// fractions of r; none when thinner than 4 pixels.
std::optional<FractionRect> normalizeCensorRect(QPointF a, QPointF b, const QRectF& r) {
    // Taking the smaller and larger coordinate lets the drag run in any direction, and clamping
    // cuts off what lies outside the video. For r at (100, 50) sized 400 by 200, a drag from (300,
    // 150) to (200, 100) gives the fractions 0.25, 0.25, 0.5, 0.5.
    const double left = std::clamp(std::min(a.x(), b.x()), r.left(), r.right());
    const double right = std::clamp(std::max(a.x(), b.x()), r.left(), r.right());
    const double top = std::clamp(std::min(a.y(), b.y()), r.top(), r.bottom());
    const double bottom = std::clamp(std::max(a.y(), b.y()), r.top(), r.bottom());
    // The size is measured after clamping, so a long drag with only 3 pixels inside the video
    // gives nothing, while exactly 4 passes.
    if (right - left < 4 || bottom - top < 4 || r.width() <= 0 || r.height() <= 0) return std::nullopt;
    const auto fx = [&r](double x) { return std::clamp((x - r.left()) / r.width(), 0.0, 1.0); };
    const auto fy = [&r](double y) { return std::clamp((y - r.top()) / r.height(), 0.0, 1.0); };
    return FractionRect{fx(left), fy(top), fx(right), fy(bottom)};
}

// Gives applyManualCensorVideo a task of the same type to await when automatic censor is off; it
// succeeds without doing any work.
QCoro::Task<bool> nothingToCensor() { co_return true; }

}  // namespace

std::optional<TimelineClip> EditorSession::selectedCensorVideoClip() const {
    const auto clip = state_.timeline.selectedClip();
    if (clip && clip->type() == TimelineClipType::video) return clip;
    return std::nullopt;
}

// Runs the edit on the draft in place and compares it with a copy taken before, so an edit that
// changes nothing emits no signal. Without an open draft the edit is not run at all.
void EditorSession::updateCensorDraft(const std::function<void(CensorDraft&)>& edit) {
    if (!drafts_.censor) return;
    const CensorDraft before = *drafts_.censor;
    edit(*drafts_.censor);
    if (!(*drafts_.censor == before)) emit changed();
}

void EditorSession::openCensorMenu() {
    const auto clip = selectedCensorVideoClip();
    if (!clip || state_.ui.busy) {
        showMessage(kPickCensorClip);
        return;
    }
    discardDraftsExcept(QStringLiteral("censor"));
    CensorDraft draft;
    draft.target = ClipRef{*state_.timeline.selectedTrackId, clip->id()};
    // The draft starts with the areas already stored on the clip, so new strokes add to them and
    // undo can remove them too.
    draft.manualCensorAreas = clip->censorAreas();
    draft.censorPixelLevel = clip->censorPixelLevel();
    draft.censorDetectEvery = clip->censorDetectEvery();
    draft.censorBoxScale = clip->censorBoxScale();
    draft.autoFaceCensorEnabled = clip->autoFaceCensorEnabled();
    drafts_.censor = draft;
    state_.ui.selectedTool = QStringLiteral("censor");
    emit changed();
}

void EditorSession::closeCensorMenu(bool /*restoreDraft*/) {
    // The draft never touched the project: closing drops it either way.
    if (!drafts_.censor) return;
    drafts_.censor.reset();
    state_.ui.selectedTool = QStringLiteral("trim");
    emit changed();
}

// Clears the start point and active index so that no earlier stroke is continued; the next press
// inside the video begins a new area.
void EditorSession::enableManualCensor() {
    if (!drafts_.censor) return;
    updateCensorDraft([](CensorDraft& d) {
        d.manualCensorDrawing = true;
        d.manualCensorStart.reset();
        d.manualCensorActiveIndex = -1;
    });
    showMessage(QStringLiteral("Cincel activo: dibuja sobre la vista previa."));
}

// Puts back the areas stored on the clip, which discards every stroke and undo since the panel
// opened, not just the last one. The automatic censor settings in the draft stay as they are and
// the panel remains open. If the clip is gone, the list becomes empty.
void EditorSession::cancelManualCensor() {
    if (!drafts_.censor) return;
    const auto clip = draftCensorClip();
    updateCensorDraft([&clip](CensorDraft& d) {
        d.manualCensorAreas = clip ? clip->censorAreas() : QList<ManualCensorArea>{};
        d.manualCensorDrawing = false;
        d.manualCensorStart.reset();
        d.manualCensorActiveIndex = -1;
    });
    showMessage(QStringLiteral("Censura manual cancelada."));
}

void EditorSession::undoManualCensor() {
    if (!drafts_.censor) return;
    if (drafts_.censor->manualCensorAreas.isEmpty()) {
        showMessage(QStringLiteral("No hay trazos para deshacer."));
        return;
    }
    updateCensorDraft([](CensorDraft& d) { d.manualCensorAreas.removeLast(); });
}

void EditorSession::toggleAutoCensorDraft() {
    const auto clip = draftCensorClip();
    if (!clip || !drafts_.censor) {
        showMessage(kPickCensorClip);
        return;
    }
    updateCensorDraft([](CensorDraft& d) { d.autoFaceCensorEnabled = !d.autoFaceCensorEnabled; });
    // The flag is read again after the edit, so the text describes the new state. Nothing is
    // stored on the clip until Apply.
    setStatus(drafts_.censor->autoFaceCensorEnabled
                  ? QStringLiteral("Censura automática preparada para ") + clip->name() +
                        QStringLiteral(". Haz clic en Aplicar.")
                  : QStringLiteral("Censura automática desactivada para ") + clip->name() + QStringLiteral("."));
}

// The values enter the draft as given; applyManualCensorVideo passes them through normalized()
// before storing them.
void EditorSession::setCensorSettings(int pixelLevel, int detectEvery, double boxScale) {
    updateCensorDraft([&](CensorDraft& d) {
        d.censorPixelLevel = pixelLevel;
        d.censorDetectEvery = detectEvery;
        d.censorBoxScale = boxScale;
    });
}

// Begins an area only in drawing mode, while not busy, and with the press inside the video. The
// placeholder gives the whole drag one entry to overwrite: with two areas present it becomes index
// 2, and the moves write there.
void EditorSession::startManualCensorDraw(QPointF start, const QRectF& videoRect) {
    if (!drafts_.censor || !drafts_.censor->manualCensorDrawing || state_.ui.busy || !videoRect.contains(start)) return;
    updateCensorDraft([start](CensorDraft& d) {
        d.manualCensorStart = start;
        d.manualCensorAreas.append(ManualCensorArea());
        d.manualCensorActiveIndex = int(d.manualCensorAreas.size()) - 1;
    });
}

void EditorSession::updateManualCensorDraw(QPointF current, const QRectF& videoRect) {
    if (!drafts_.censor || !drafts_.censor->manualCensorDrawing || !drafts_.censor->manualCensorStart ||
        state_.ui.busy) {
        return;
    }
    // The start point stays fixed, so each move computes the full rectangle anew and replaces the
    // last one. When the pointer comes back too close to the start there is no rectangle, and the
    // area keeps its previous shape.
    const auto drawn = normalizeCensorRect(*drafts_.censor->manualCensorStart, current, videoRect);
    const auto clip = draftCensorClip();
    if (!drawn || !clip) return;
    // Kept as fractions of the clip's picture: what the rectangle covers
    // of it where the clip lies on the preview's canvas.
    const QSizeF canvas = videoRect.size();
    // Turns the fractions into canvas coordinates that begin at zero, which removes the offset of
    // videoRect. On a 400 by 200 canvas, 0.25, 0.25, 0.5, 0.5 becomes (100, 50) to (200, 100).
    const QRectF onCanvas(QPointF(drawn->left * canvas.width(), drawn->top * canvas.height()),
                          QPointF(drawn->right * canvas.width(), drawn->bottom * canvas.height()));
    const auto rect = canvasRectToPicture(onCanvas, clipPictureToCanvas(*clip, clipPlacement(*clip, canvas)));
    if (!rect) return;
    updateCensorDraft([&rect](CensorDraft& d) {
        QList<ManualCensorArea>& areas = d.manualCensorAreas;
        // The index can be -1 after the active area was dropped below, or past the end after an
        // undo during the drag; the stroke then continues in a new entry.
        if (d.manualCensorActiveIndex < 0 || d.manualCensorActiveIndex >= areas.size()) {
            areas.append(ManualCensorArea(*rect));
            d.manualCensorActiveIndex = int(areas.size()) - 1;
        } else {
            areas[d.manualCensorActiveIndex] = ManualCensorArea(*rect);
        }
        // Areas too thin to see (a click without a drag) are dropped; the
        // active index follows its area.
        QList<ManualCensorArea> kept;
        int active = -1;
        for (qsizetype i = 0; i < areas.size(); ++i) {
            if (!areas.at(i).isUsable()) continue;
            // The size of kept before the append is the area's new index. With three areas, the
            // second unusable and the third active, the active index goes from 2 to 1; if the
            // active area itself is dropped it stays -1.
            if (i == d.manualCensorActiveIndex) active = int(kept.size());
            kept.append(areas.at(i));
        }
        areas = kept;
        d.manualCensorActiveIndex = active;
    });
}

// Clearing the start point makes further moves do nothing until the next press. Drawing mode stays
// on, so several areas can be drawn one after another.
void EditorSession::endManualCensorDraw() {
    updateCensorDraft([](CensorDraft& d) {
        d.manualCensorStart.reset();
        d.manualCensorActiveIndex = -1;
        // An area that never grew is dropped.
        d.manualCensorAreas.removeIf([](const ManualCensorArea& a) { return !a.isUsable(); });
    });
}

// Looks the clip up by the stored ids on every call, so it returns nothing once the clip or its
// track is gone. The result holds the timeline's values, not those of the draft.
std::optional<TimelineClip> EditorSession::draftCensorClip() const {
    if (!drafts_.censor) return std::nullopt;
    const auto track = state_.timeline.trackById(drafts_.censor->target.trackId);
    return track ? track->clipById(drafts_.censor->target.clipId) : std::nullopt;
}

QCoro::Task<> EditorSession::applyManualCensorVideo() {
    // The clip the panel was opened on, whatever is selected now.
    const auto clip = draftCensorClip();
    if (!drafts_.censor || !clip) {
        showMessage(kPickCensorClip);
        co_return;
    }
    // A copy, because the draft in drafts_ can change or be closed while the automatic censor is
    // awaited.
    const CensorDraft draft = *drafts_.censor;
    // One of the two is required: an empty list passes with automatic censor on, and stops here
    // with it off.
    if (draft.manualCensorAreas.isEmpty() && !draft.autoFaceCensorEnabled) {
        showMessage(QStringLiteral("Dibuja un área o activa la censura automática."));
        co_return;
    }
    const QString trackId = draft.target.trackId;
    const TimelineClip censored = clip->copyWith({.censorAreas = draft.manualCensorAreas,
                                                  .autoFaceCensorEnabled = draft.autoFaceCensorEnabled,
                                                  .censorPixelLevel = draft.censorPixelLevel,
                                                  .censorDetectEvery = draft.censorDetectEvery,
                                                  .censorBoxScale = draft.censorBoxScale})
                                      .normalized();
    // With automatic censor on, its preview version is made first; the
    // settings are stored only when it succeeds.
    QPointer<EditorSession> self(this);
    auto censoring = draft.autoFaceCensorEnabled ? censorFacesVideo(censored) : nothingToCensor();
    const bool censorReady = co_await censoring;
    // The session can be destroyed during the wait, so this check must come before any member is
    // used.
    if (!self) co_return;
    // On failure the timeline is untouched and the draft stays open.
    if (!censorReady) {
        setStatus(QStringLiteral("La censura automática no se aplicó."));
        co_return;
    }
    bool stored = false;
    perform([&](EditorProject& p) {
        stored = p.timeline.updateClip(censored, trackId);
        if (!stored) return;
        p.censor.autoFaceCensorEnabled = draft.autoFaceCensorEnabled;
        // These three are read from the normalized clip rather than the draft, so the project's
        // censor settings agree with what the clip stores.
        p.censor.censorPixelLevel = censored.censorPixelLevel();
        p.censor.censorDetectEvery = censored.censorDetectEvery();
        p.censor.censorBoxScale = censored.censorBoxScale();
    });
    if (!stored) {
        showMessage(QStringLiteral("No se pudo guardar la censura en el clip seleccionado."));
        co_return;
    }
    // The draft is dropped only after the clip was stored; the lines below use the local copies.
    drafts_.censor.reset();
    state_.ui.selectedTool = QStringLiteral("trim");
    state_.ui.status = QStringLiteral("Censura aplicada y visible en ") + censored.name() + QStringLiteral(".");
    emit changed();
    if (!draft.autoFaceCensorEnabled) showMessage(QStringLiteral("Censura aplicada al video seleccionado."));
}

}  // namespace vorela
