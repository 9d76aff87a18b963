#pragma once

#include <QSizeF>
#include <functional>

class QPainter;

namespace vorela::paint {

class BandBalance;

// How a frame painted on the pool may be shared out.
enum class PoolSplit {
    // One pool thread paints the whole frame.
    whole,
    // The frame is cut into bands of device rows, one per pool thread, all
    // painted at once: `pooled` then runs on several threads together and
    // may only read what it shares (build its caches beforehand). The rows
    // are shared out evenly, or as a BandBalance the widget keeps finds
    // they finish together.
    rows,
};

// Paints a widget's frame on the global thread pool's threads.
//
// Qt's raster engine splits every large fill (gradients, transformed
// pictures, antialiased paths, additive blending) into parts for its thread
// pool, unless it is already painting on one of the pool's threads. A frame
// made of many such fills (the hangman figure: glows, gradient strokes,
// outlines, all turned with the figure) pays a hand-over for each part, and
// on a machine with few cores that costs more than the fills themselves.
// Here the frame is handed over once: it is painted on pool threads, where
// every fill runs inline, straight into the picture under the widget while
// the calling thread waits. When the painter is clipped to less than the
// widget (a partial repaint), the frame is painted into a copy of what lies
// under the widget instead and copied back within the clip. Either way the
// result is the same as painting in place, additive blending included.
//
// `pooled` must draw no text (text is drawn on the GUI thread only);
// `after`, painted next on the GUI thread, may. Both paint in the widget's
// logical coordinates. Returns false, having painted nothing, when the
// painter's device is not a picture that can be painted from another thread
// (a grab into a pixmap, an effect): the caller then paints as usual. A
// band waits a moment for a pool thread to free up (the threads of the last
// frame's bands are still being counted busy just after they finish), and
// is painted on the calling thread when none does.
bool paintOnPoolThread(QPainter& painter, const QSizeF& area, const std::function<void(QPainter&)>& pooled,
                       const std::function<void(QPainter&)>& after, PoolSplit split = PoolSplit::whole,
                       BandBalance* balance = nullptr);

}  // namespace vorela::paint
