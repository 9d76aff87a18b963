/*
 * Shows the names in play and the eliminated ones as two titled sections of tiles in a single
 * widget. setBoard copies the data and rebuilds a list of rows with fixed positions, from which
 * the widget's height follows. Painting looks up the rows touching the dirty area, copies cached
 * tile frames for them and then writes the words on top. The rows hold indexes into the two name
 * lists, so lists and rows must change together.
 */
#include "modules/raffle/screens/raffle_board_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/pooled_paint.h"

namespace vorela {

namespace {
constexpr double kTitle = 40;
constexpr double kTile = 46;
constexpr double kHighlightedTile = 54;
constexpr double kGap = 16;
constexpr double kPad = 14;
}  // namespace

RaffleBoardView::RaffleBoardView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString RaffleBoardView::activeTitle() const {
    return finalRound_ ? QStringLiteral("Finalistas") : QStringLiteral("Participantes activos");
}

void RaffleBoardView::setBoard(const QStringList& active, const QStringList& eliminated, bool finalRound) {
    active_ = active;
    eliminated_ = eliminated;
    finalRound_ = finalRound;
    // Comes after all three assignments, because layoutRows reads each of them.
    relayout();
}

// Stacks the rows from top to bottom. Two active names and one eliminated, outside the final
// round, give a title at 14, tiles at 54 and 100, a second title at 162 after the 16 px gap, a
// tile at 202 and the closing pad at 248, so the total height is 262. rowsWithin depends on this
// ascending order.
QList<RaffleBoardView::Row> RaffleBoardView::layoutRows() const {
    QList<Row> rows;
    double y = kPad;
    // Only the active section grows in the final round; eliminated tiles keep kTile.
    const double tile = finalRound_ ? kHighlightedTile : kTile;
    rows.append({Row::title, 0, 0, y, kTitle});
    y += kTitle;
    // The placeholder takes the height of a normal tile, so an empty active section still has a
    // body.
    if (active_.isEmpty()) {
        rows.append({Row::emptyText, 0, 0, y, kTile});
        y += kTile;
    }
    for (int i = 0; i < active_.size(); ++i) {
        rows.append({Row::tile, 0, i, y, tile});
        y += tile;
    }
    if (!eliminated_.isEmpty()) {
        y += kGap;
        rows.append({Row::title, 1, 0, y, kTitle});
        y += kTitle;
        for (int i = 0; i < eliminated_.size(); ++i) {
            rows.append({Row::tile, 1, i, y, kTile});
            y += kTile;
        }
    }
    // The closing gap row carries the bottom padding, which lets relayout read the total height
    // from the last row alone.
    rows.append({Row::gap, 0, 0, y, kPad});
    return rows;
}

void RaffleBoardView::relayout() {
    rows_ = layoutRows();
    totalHeight_ = rows_.isEmpty() ? 0 : rows_.last().top + rows_.last().height;
    // Rounded up so that a fractional height would not cut off the last row.
    setMinimumHeight(int(std::ceil(totalHeight_)));
    updateGeometry();
    update();
}

// The width is ignored because long names are elided instead of wrapped.
int RaffleBoardView::heightForWidth(int) const { return int(std::ceil(totalHeight_)); }
QSize RaffleBoardView::sizeHint() const { return QSize(360, int(std::ceil(totalHeight_))); }

void RaffleBoardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Row positions do not depend on the width, so a resize needs a repaint but no relayout.
    update();
}

// The rounded frame of a tile (0 active, 1 eliminated, 2 finalist), painted
// once per size: thousands of rows then cost one copy each instead of an
// antialiased fill and outline.
const QImage& RaffleBoardView::tileFrame(const QSizeF& size, int style, qreal dpr) {
    // One slot per style is enough, since tiles of one style share a size at any moment. A new
    // width or pixel ratio repaints the slot, and the returned reference then shows the new image.
    TileFrame& cached = tileFrames_[std::clamp(style, 0, 2)];
    if (!cached.image.isNull() && cached.dpr == dpr && cached.size == size) return cached.image;
    cached.size = size;
    cached.dpr = dpr;
    QImage& frame = cached.image;
    // Allocated in device pixels, then tagged with the ratio so that the painting below can use
    // logical coordinates: a 300 x 40 tile at ratio 2 becomes 600 x 80.
    frame = QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(dpr);
    // A new QImage has undefined pixels, and the corners outside the rounded path must stay
    // transparent.
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    const bool out = style == 1, finalists = style == 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), 12, 12);
    p.fillPath(path, palette::color(palette::surfaceNavy, out ? 0.45 : finalists ? 0.9 : 0.7));
    p.setPen(QPen(finalists ? palette::color(palette::brandPink, 0.7) : palette::color(palette::cyan, out ? 0.1 : 0.2),
                  finalists ? 1.6 : 1));
    p.drawPath(path);
    return frame;
}

std::pair<QList<RaffleBoardView::Row>::const_iterator, QList<RaffleBoardView::Row>::const_iterator>
RaffleBoardView::rowsWithin(const QRect& area) const {
    // The search compares against each row's bottom edge, so a row that began above the area but
    // reaches into it is included, while one ending exactly at its top is not.
    const double top = area.top(), bottom = area.bottom();
    // First row that can be in view (rows are sorted by top).
    auto first = std::upper_bound(rows_.cbegin(), rows_.cend(), top,
                                  [](double y, const Row& r) { return y < r.top + r.height; });
    auto last = first;
    while (last != rows_.cend() && last->top <= bottom) ++last;
    // The iterators point into rows_ and hold only until the next relayout.
    return {first, last};
}

// Elimination is tested first, so eliminated tiles keep style 1 during the final round too.
int RaffleBoardView::tileStyle(const Row& r) const { return r.section == 1 ? 1 : finalRound_ ? 2 : 0; }

// Trims 3 px above and below, so a 46 px row holds a 40 px tile and neighbouring tiles stand 6 px
// apart.
QRectF RaffleBoardView::tileBox(const Row& r) const {
    return QRectF(kPad, r.top, width() - 2 * kPad, r.height).adjusted(0, 3, 0, -3);
}

void RaffleBoardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = event->rect();
    const auto [first, last] = rowsWithin(area);
    // The frames are rendered for this pixel ratio so that they can be copied without scaling.
    const qreal dpr = paint::spriteDpr(p);
    // The tiles' frames are made here, so the bands below only copy them.
    for (auto it = first; it != last; ++it)
        if (it->kind == Row::tile) tileFrame(tileBox(*it).size(), tileStyle(*it), dpr);
    // Many rows of frames blended over the moving scenery: copied in bands
    // of rows on the pool's threads; the words are written after them.
    const auto frames = [&](QPainter& lp) {
        // Reads tileFrames_ directly instead of calling tileFrame, which may write to the cache
        // and must not do so from several threads at once.
        for (auto it = first; it != last; ++it)
            if (it->kind == Row::tile) paint::blitImage(lp, tileBox(*it).topLeft(), tileFrames_[tileStyle(*it)].image);
    };
    const auto words = [&](QPainter& lp) { paintWords(lp, area); };
    // A true result means both passes are handled. Otherwise they run here in the same order,
    // frames first, so the words are not covered.
    if (paint::paintOnPoolThread(p, QSizeF(size()), frames, words, paint::PoolSplit::rows, &bands_)) return;
    frames(p);
    words(p);
}

void RaffleBoardView::paintWords(QPainter& p, const QRect& area) const {
    p.setRenderHint(QPainter::Antialiasing);
    // Looks the rows up again from the same area, so words and frames cover the same tiles.
    const auto [first, last] = rowsWithin(area);
    const QFont nameFont = robotoFont(14, QFont::Bold);
    const QFont bigFont = robotoFont(17, QFont::Black);
    const QFont numberFont = robotoFont(13, QFont::Black);
    const QFont titleFont = robotoFont(15, QFont::Black);
    const double w = width();
    for (auto it = first; it != last; ++it) {
        const Row& r = *it;
        const QRectF box(kPad, r.top, w - 2 * kPad, r.height);
        const bool finalists = r.section == 0 && finalRound_;
        switch (r.kind) {
        case Row::title: {
            p.setFont(titleFont);
            p.setPen(finalists ? palette::color(palette::brandPink) : QColor(Qt::white));
            const QString title = r.section == 0 ? activeTitle() : QStringLiteral("Eliminados");
            // The text leaves 6 px free at the bottom for the rule: a title at 14 centres its text
            // within 14 to 48 and has its line at 50.
            p.drawText(box.adjusted(2, 0, 0, -6), Qt::AlignLeft | Qt::AlignVCenter, title);
            p.setPen(QPen(finalists ? palette::color(palette::brandPink, 0.6) : palette::color(palette::cyan, 0.22), 1));
            p.drawLine(QPointF(box.left(), box.bottom() - 4), QPointF(box.right(), box.bottom() - 4));
            break;
        }
        case Row::emptyText:
            p.setFont(nameFont);
            p.setPen(palette::color(palette::lavender));
            p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sin participantes activos."));
            break;
        case Row::tile: {
            const bool out = r.section == 1;
            // Row indexes count from 0 within their own section, so the section picks the list;
            // the number shown is one higher.
            const QString name = out ? eliminated_[r.index] : active_[r.index];
            const QRectF tile = tileBox(r);
            p.setFont(numberFont);
            p.setPen(out ? palette::color(palette::lavender) : palette::color(palette::cyan));
            // The number column spans 10 to 54 px from the tile's left edge, and the name starts
            // at 58, leaving 4 px between them.
            const QRectF number(tile.left() + 10, tile.top(), 44, tile.height());
            p.drawText(number, Qt::AlignLeft | Qt::AlignVCenter, QString::number(r.index + 1));
            QFont font = finalists ? bigFont : nameFont;
            // Set on a local copy, so the shared nameFont stays without the strike-out for later
            // rows.
            font.setStrikeOut(out);
            p.setFont(font);
            p.setPen(out ? palette::color(palette::lavender, 0.72) : QColor(Qt::white));
            const QRectF text = tile.adjusted(58, 0, -12, 0);
            // Elided with the metrics of the font being drawn, since finalists use a larger one
            // and the same name may need cutting sooner.
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(font).elidedText(name, Qt::ElideRight, text.width()));
            break;
        }
        case Row::gap: break;
        }
    }
}

}  // namespace vorela
