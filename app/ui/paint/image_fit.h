#pragma once

#include <QRectF>
#include <QSizeF>

namespace vorela::paint {

// Rectangle in which a picture of `image` size covers `target` completely,
// keeping its aspect ratio and centred (parts may fall outside `target`).
QRectF coverRect(QSizeF image, const QRectF& target);

// Largest rectangle of the picture's aspect ratio that fits inside
// `target`, centred.
QRectF containRect(QSizeF image, const QRectF& target);

}  // namespace vorela::paint
