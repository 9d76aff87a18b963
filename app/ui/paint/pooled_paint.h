#pragma once

#include <QSizeF>
#include <functional>

class QPainter;

namespace vorela::paint {

// Paints a widget's frame on one of the global thread pool's threads.
//
// Qt's raster engine splits every large fill (gradients, transformed
// pictures, antialiased paths, additive blending) into parts for its thread
// pool, unless it is already painting on one of the pool's threads. A frame
// made of many such fills (the hangman figure: glows, gradient strokes,
// outlines, all turned with the figure) pays a hand-over for each part, and
// on a machine with few cores that costs more than the fills themselves.
// Here the frame is painted into a copy of what lies under the widget, on a
// pool thread where every fill runs inline (one hand-over for the frame),
// and copied back; the result is the same as painting in place, additive
// blending included.
//
// `pooled` must draw no text (text is drawn on the GUI thread only);
// `after`, painted next on the GUI thread, may. Both paint in the widget's
// logical coordinates. Returns false, having painted nothing, when the
// painter's device is not a picture that can be copied (a grab into a
// pixmap, an effect): the caller then paints as usual. When no pool thread
// is free the frame is painted on the calling thread.
bool paintOnPoolThread(QPainter& painter, const QSizeF& area, const std::function<void(QPainter&)>& pooled,
                       const std::function<void(QPainter&)>& after);

}  // namespace vorela::paint
