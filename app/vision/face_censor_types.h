#pragma once

#include <QList>

namespace vorela {

// How a face is hidden, in index order.
enum class FaceCensorStyle { pixel = 0, blackBar = 1 };

// Index ≤ 0 is the pixelated ellipse, anything above the black bar.
inline FaceCensorStyle faceCensorStyleFromIndex(int index) {
    return index <= 0 ? FaceCensorStyle::pixel : FaceCensorStyle::blackBar;
}

// [left, top, right, bottom] in image pixels; shorter lists are ignored.
using FaceBox = QList<double>;

}  // namespace vorela
