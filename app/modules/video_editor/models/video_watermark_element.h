#pragma once

#include <QString>
#include <optional>

#include "media/watermark_element.h"

namespace vorela {

// Every field of a text watermark, with the defaults of a newly added
// element. Used to build an element; the element itself is immutable.
struct VideoWatermarkElementFields {
    QString text = QStringLiteral("VORELA");  // line breaks are drawn as " · "
    double x = 0.5;                           // centre, fraction of the video width
    double y = 0.42;                          // centre, fraction of the video height
    double sizeRatio = 0.085;                 // font size / shorter video side
    double rotation = -0.3;                   // radians
    double opacity = 0.72;
    bool outlineOnly = true;
    bool repeated = false;  // tile the text over the whole video
    double spacing = 0.34;  // tile spacing factor

    bool operator==(const VideoWatermarkElementFields&) const = default;
};

// Changes for copyWith: every field left empty keeps its old value.
// Written with designated initialisers, in field order:
//   element.copyWith({.x = 0.3, .opacity = 0.5})
struct VideoWatermarkElementPatch {
    std::optional<QString> text{};
    std::optional<double> x{};
    std::optional<double> y{};
    std::optional<double> sizeRatio{};
    std::optional<double> rotation{};
    std::optional<double> opacity{};
    std::optional<bool> outlineOnly{};
    std::optional<bool> repeated{};
    std::optional<double> spacing{};
};

// One text watermark drawn over a clip or over the whole project.
// Immutable value: copying shares the text.
class VideoWatermarkElement {
public:
    VideoWatermarkElement() = default;
    explicit VideoWatermarkElement(VideoWatermarkElementFields fields) : f_(std::move(fields)) {}

    // A new element placed below the `existingCount` elements already there:
    // y = 0.42 + 0.075 × existingCount, clamped 0.08..0.92.
    static VideoWatermarkElement newElement(int existingCount);

    const QString& text() const { return f_.text; }
    double x() const { return f_.x; }
    double y() const { return f_.y; }
    double sizeRatio() const { return f_.sizeRatio; }
    double rotation() const { return f_.rotation; }
    double opacity() const { return f_.opacity; }
    bool outlineOnly() const { return f_.outlineOnly; }
    bool repeated() const { return f_.repeated; }
    double spacing() const { return f_.spacing; }
    const VideoWatermarkElementFields& fields() const { return f_; }
    // The element as the watermark painter draws it.
    WatermarkElement mark() const;

    VideoWatermarkElement copyWith(const VideoWatermarkElementPatch& patch) const;

    bool operator==(const VideoWatermarkElement&) const = default;

private:
    VideoWatermarkElementFields f_;
};

}  // namespace vorela
