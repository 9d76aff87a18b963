#pragma once

#include <QString>

namespace vorela {

// One text watermark. Positions are fractions of the image rectangle.
struct WatermarkElement {
    QString text;
    double x = 0.5;
    double y = 0.5;
    double sizeRatio = 0.1;  // font size ÷ smaller side of the image rectangle
    double rotation = -0.35; // radians
    double opacity = 0.62;
    bool outlineOnly = true;
    bool repeated = false;
    double spacing = 0.28;   // distance between repetitions, fraction of the image

    bool operator==(const WatermarkElement&) const = default;

    // Shown by the controls when nothing is selected.
    static WatermarkElement neutral() { return {}; }
    // The element "Agregar dato" appends after `elementsBefore` elements.
    static WatermarkElement newElement(int elementsBefore);
};

}  // namespace vorela
