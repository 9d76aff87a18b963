#pragma once

#include <QString>

namespace vorela {

// One text watermark as the watermark painter draws it, in the photo and the
// video editor alike. Positions are fractions of the image rectangle. The
// default values are the photo editor's neutral preset; the video editor's
// project records keep their own defaults and hand the painter this element.
struct WatermarkElement {
    QString text;            // blank text is never drawn; line breaks are drawn as " · "
    double x = 0.5;          // centre (single) or pattern phase (repeated)
    double y = 0.5;
    double sizeRatio = 0.1;  // font size ÷ smaller side of the image rectangle
    double rotation = -0.35; // radians
    double opacity = 0.62;
    bool outlineOnly = true;
    bool repeated = false;
    double spacing = 0.28;   // distance between repetitions, fraction of the image

    bool operator==(const WatermarkElement&) const = default;

    // The photo editor's presets: shown by its controls when nothing is
    // selected, and the element "Agregar dato" appends after `elementsBefore`
    // elements.
    static WatermarkElement neutral() { return {}; }
    static WatermarkElement newElement(int elementsBefore);
};

}  // namespace vorela
