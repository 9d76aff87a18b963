#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "media/watermark_element.h"

namespace vorela {

// The state of the watermark editor and its actions as plain functions, so
// the screen only shows the state and forwards the user's input.
struct WatermarkEditorState {
    QList<WatermarkElement> elements;
    int selectedIndex = -1;
    QString fieldText;  // the "Dato" text field
    std::optional<WatermarkElement> dragged;

    bool operator==(const WatermarkEditorState&) const = default;

    // The editor opened on a list: the first element selected, if any.
    static WatermarkEditorState opened(const QList<WatermarkElement>& elements);

    bool hasSelection() const { return selectedIndex >= 0 && selectedIndex < elements.size(); }
    // The values the controls show: the selected element or the neutral preset.
    WatermarkElement controlsElement() const;
};

namespace watermark_editor {

// The label of the chip at index: trimmed text or "Dato <n>".
QString chipLabel(const WatermarkElement& element, int index);

WatermarkEditorState addElement(WatermarkEditorState s);
WatermarkEditorState selectChip(WatermarkEditorState s, int index);
WatermarkEditorState removeSelected(WatermarkEditorState s);
// Typing: the text changes at once.
WatermarkEditorState setText(WatermarkEditorState s, const QString& text);
// Any other control: replaces the selected element by change(element);
// ignored without a selection.
WatermarkEditorState changeSelected(WatermarkEditorState s,
                                    const std::function<void(WatermarkElement&)>& change);
// "Aplicar": the elements to keep (visible text, in order).
QList<WatermarkElement> apply(WatermarkEditorState s);

WatermarkEditorState gestureStart(WatermarkEditorState s);
// focal: in the preview's coordinates; scale and rotation relative to the
// gesture's start; imageRect: the displayed image rectangle.
WatermarkEditorState gestureUpdate(WatermarkEditorState s, const QPointF& focal, double scale,
                                   double rotation, const QRectF& imageRect);
WatermarkEditorState gestureEnd(WatermarkEditorState s);

}  // namespace watermark_editor
}  // namespace vorela
