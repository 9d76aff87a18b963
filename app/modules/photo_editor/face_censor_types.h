#pragma once

#include <QList>

#include "vision/face_box.h"

namespace vorela {

// How a face is hidden, in index order.
enum class FaceCensorStyle { pixel = 0, blackBar = 1 };

// Index ≤ 0 is the pixelated ellipse, anything above the black bar.
inline FaceCensorStyle faceCensorStyleFromIndex(int index) {
    return index <= 0 ? FaceCensorStyle::pixel : FaceCensorStyle::blackBar;
}

}  // namespace vorela
