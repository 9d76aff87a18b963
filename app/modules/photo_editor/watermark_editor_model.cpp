/*
 * Turns one watermark editor state into the next: each action takes the state by value and returns
 * the changed copy, so the caller has to keep the result. The text field mirrors the selected
 * element's text; adding and selecting write the field back before loading the newly selected
 * text. A drag runs start, update, end, with each update computed from the snapshot taken at the
 * start.
 */
#include "modules/photo_editor/watermark_editor_model.h"

#include <algorithm>

namespace vorela {

WatermarkEditorState WatermarkEditorState::opened(const QList<WatermarkElement>& elements) {
    WatermarkEditorState s;
    s.elements = elements;
    s.selectedIndex = elements.isEmpty() ? -1 : 0;
    s.fieldText = elements.isEmpty() ? QString() : elements.first().text;
    return s;
}

WatermarkElement WatermarkEditorState::controlsElement() const {
    return hasSelection() ? elements[selectedIndex] : WatermarkElement::neutral();
}

namespace watermark_editor {
namespace {

// Stores the text field into the selected element.
WatermarkEditorState storeField(WatermarkEditorState s) {
    if (s.hasSelection()) s.elements[s.selectedIndex].text = s.fieldText;
    return s;
}

}  // namespace

QString chipLabel(const WatermarkElement& element, int index) {
    const QString text = element.text.trimmed();
    return text.isEmpty() ? QStringLiteral("Dato %1").arg(index + 1) : text;
}

WatermarkEditorState addElement(WatermarkEditorState s) {
    s = storeField(std::move(s));
    s.elements.append(WatermarkElement::newElement(static_cast<int>(s.elements.size())));
    s.selectedIndex = static_cast<int>(s.elements.size()) - 1;
    s.fieldText = s.elements.last().text;
    return s;
}

WatermarkEditorState selectChip(WatermarkEditorState s, int index) {
    if (index < 0 || index >= s.elements.size()) return s;
    // Must come before the index moves, or the typed text would land in the newly selected
    // element.
    s = storeField(std::move(s));
    s.selectedIndex = index;
    s.fieldText = s.elements[index].text;
    return s;
}

WatermarkEditorState removeSelected(WatermarkEditorState s) {
    if (!s.hasSelection()) return s;
    s.elements.removeAt(s.selectedIndex);
    // The following element slides into the freed index. Removing the last of three gives min(2,
    // 1) = 1, the new last one.
    s.selectedIndex = s.elements.isEmpty()
                          ? -1
                          : std::min(s.selectedIndex, static_cast<int>(s.elements.size()) - 1);
    s.fieldText = s.hasSelection() ? s.elements[s.selectedIndex].text : QString();
    // A leftover snapshot of the removed element would be written over its successor by the next
    // gestureUpdate.
    s.dragged.reset();
    return s;
}

WatermarkEditorState setText(WatermarkEditorState s, const QString& text) {
    s.fieldText = text;
    return storeField(std::move(s));
}

WatermarkEditorState changeSelected(WatermarkEditorState s,
                                    const std::function<void(WatermarkElement&)>& change) {
    if (s.hasSelection()) change(s.elements[s.selectedIndex]);
    return s;
}

QList<WatermarkElement> apply(WatermarkEditorState s) {
    s = storeField(std::move(s));
    QList<WatermarkElement> kept;
    // Text of spaces alone counts as empty, but kept elements retain their own outer spaces.
    for (const WatermarkElement& e : s.elements)
        if (!e.text.trimmed().isEmpty()) kept.append(e);
    return kept;
}

WatermarkEditorState gestureStart(WatermarkEditorState s) {
    // A repeated element gets no snapshot, and without one gestureUpdate returns the state
    // unchanged.
    if (s.hasSelection() && !s.elements[s.selectedIndex].repeated)
        s.dragged = s.elements[s.selectedIndex];
    return s;
}

WatermarkEditorState gestureUpdate(WatermarkEditorState s, const QPointF& focal, double scale,
                                   double rotation, const QRectF& rect) {
    // The negated comparisons also reject NaN sizes, which a `<= 0` test would let through.
    if (!s.dragged || !s.hasSelection() || !(rect.width() > 0) || !(rect.height() > 0)) return s;
    if (!rect.adjusted(-120, -120, 120, 120).contains(focal)) return s;
    WatermarkElement moved = *s.dragged;
    // With the image starting at 50 and 400 wide, a focal x of 150 gives (150 - 50) / 400 = 0.25.
    // A focal point up to 120 outside is accepted and clamped to the edge fraction.
    moved.x = std::clamp((focal.x() - rect.left()) / rect.width(), 0.02, 0.98);
    moved.y = std::clamp((focal.y() - rect.top()) / rect.height(), 0.02, 0.98);
    // Scale and rotation count from the gesture's start, so they apply to the snapshot; applied to
    // the current element they would compound on every update.
    moved.sizeRatio = std::clamp(s.dragged->sizeRatio * scale, 0.008, 0.8);
    moved.rotation = std::clamp(s.dragged->rotation + rotation, -1.55, 1.55);
    // The text being typed stays with the element.
    moved.text = s.elements[s.selectedIndex].text;
    s.elements[s.selectedIndex] = moved;
    return s;
}

WatermarkEditorState gestureEnd(WatermarkEditorState s) {
    s.dragged.reset();
    return s;
}

}  // namespace watermark_editor
}  // namespace vorela
