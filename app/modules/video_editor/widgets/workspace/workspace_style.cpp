/*
 * Gives the workspace its fonts, text labels and card backgrounds by passing the requests on to
 * the shared UI kit.
 */
#include "modules/video_editor/widgets/workspace/workspace_style.h"

#include <QLabel>
#include <QPainter>

#include "ui/kit/surface_card.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"

namespace vorela::workspace_ui {

QFont font(int pixelSize, QFont::Weight weight) { return robotoFont(pixelSize, weight); }

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent,
              bool wrap) {
    const QFont f = font(pixelSize, weight);
    return wrap ? makeWrappedLabel(text, f, color, parent) : makeTextLabel(text, f, color, parent);
}

// The opacity argument is fixed at 0.88 here, so callers choose only the bounds and the radius.
void paintCard(QPainter& p, const QRectF& bounds, double radius) { paintSurfaceCard(p, bounds, radius, 0.88); }

}  // namespace vorela::workspace_ui
