/*
 * Checks watermarks from their default values through placement and drawing to the editor's state.
 * Drawing is judged by counting pixels that differ from a plain background, so no reference
 * pictures are needed. The editor functions take a state and return the next one, which is why the
 * tests keep assigning the result back to the same variable. Positions and sizes are fractions of
 * the image rectangle, so expected values follow from simple arithmetic.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "modules/photo_editor/watermark_draw.h"
#include "modules/photo_editor/watermark_editor_model.h"
#include "modules/photo_editor/watermark_geometry.h"

namespace vorela {
namespace {

namespace we = watermark_editor;

TEST(WatermarkElementTest, NewElementRowsAndNeutralPreset) {
    // Each element already present moves the new one down by 0.075 from 0.42, up to 0.92: three
    // give 0.42 + 0.225 = 0.645, while seven would give 0.945 and are capped.
    const std::pair<int, double> cases[] = {{0, 0.42}, {3, 0.645}, {6, 0.87}, {7, 0.92}, {12, 0.92}};
    for (const auto& [before, y] : cases) EXPECT_NEAR(WatermarkElement::newElement(before).y, y, 1e-12) << before;
    const WatermarkElement e = WatermarkElement::newElement(0);
    EXPECT_EQ(e.text, QStringLiteral("Nuevo dato"));
    EXPECT_EQ(e.opacity, 0.9);
    EXPECT_EQ(e.spacing, 0.42);
    EXPECT_TRUE(e.outlineOnly);
    const WatermarkElement n = WatermarkElement::neutral();
    EXPECT_EQ(n.opacity, 0.62);
    EXPECT_EQ(n.spacing, 0.28);
    EXPECT_EQ(n.rotation, -0.35);
}

TEST(WatermarkGeometryTest, ContainTable) {
    struct Case {
        QSizeF area;
        double w, h;
        QRectF expect;
    } cases[] = {
        {{400, 300}, 1000, 1000, {50, 0, 300, 300}},
        {{400, 300}, 2000, 500, {0, 100, 400, 100}},
        {{400, 300}, 0, 500, {0, 0, 400, 300}},
        {{0, 300}, 100, 100, {0, 0, 0, 300}},
    };
    // The smaller of the two scales wins and the rest is split evenly: 1000 x 1000 in 400 x 300
    // scales by 0.3 to 300 x 300, leaving 50 on either side. With a zero side in image or area,
    // the area itself comes back.
    for (const Case& c : cases) EXPECT_EQ(WatermarkGeometry::imageRectForContain(c.area, c.w, c.h), c.expect);
}

// The size is the ratio times the shorter side, kept within 8 and 520: 0.8 x 600 = 480, 0.008 x
// 600 = 4.8 is raised to 8, and 0.8 x 4000 = 3200 is cut to 520.
TEST(WatermarkDrawTest, FontSizeLimitsAndText) {
    WatermarkElement e;
    e.sizeRatio = 0.8;
    EXPECT_DOUBLE_EQ(WatermarkDrawHelper::fontSize(e, QRectF(0, 0, 1000, 600)), 480);
    e.sizeRatio = 0.008;
    EXPECT_DOUBLE_EQ(WatermarkDrawHelper::fontSize(e, QRectF(0, 0, 900, 600)), 8);
    e.sizeRatio = 0.8;
    EXPECT_DOUBLE_EQ(WatermarkDrawHelper::fontSize(e, QRectF(0, 0, 5000, 4000)), 520);
    EXPECT_EQ(WatermarkDrawHelper::displayText(QStringLiteral("  @ana\nno compartir\r\n ")),
              QStringLiteral("@ana · no compartir"));
}

// Uses the same size and background as the blank images in the tests, so a differing pixel can
// only come from the element.
QImage drawn(const WatermarkElement& e, bool selected = false) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(60, 90, 120));
    QPainter p(&image);
    WatermarkDrawHelper::drawElement(p, QSizeF(300, 200), e, selected);
    return image;
}

// Loops over a's size, so b must be at least as large. A pixel counts once however small its
// difference.
int changedPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(WatermarkDrawTest, DrawsOutlinesFillAndRepeats) {
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(QColor(60, 90, 120));
    WatermarkElement e = WatermarkElement::newElement(0);
    e.text = QStringLiteral("@usuario");
    e.y = 0.5;
    const QImage outline = drawn(e);
    EXPECT_GT(changedPixels(blank, outline), 100);
    e.outlineOnly = false;
    const QImage filled = drawn(e);
    EXPECT_GT(changedPixels(outline, filled), 0);  // the faint fill adds to the outlines
    EXPECT_GT(changedPixels(drawn(e, true), filled), 0);  // the selection frame
    // Nothing for blank text or a tiny rectangle.
    WatermarkElement blankText = e;
    blankText.text = QStringLiteral("  \n ");
    EXPECT_EQ(changedPixels(blank, drawn(blankText)), 0);
    // Repeated covers the corners too, clipped to the rectangle.
    e.repeated = true;
    e.spacing = 0.1;  // drawn at the minimum step
    const QImage tiled = drawn(e);
    EXPECT_GT(changedPixels(blank, tiled), changedPixels(blank, filled) * 3);
    QImage clipped(300, 200, QImage::Format_RGB32);
    clipped.fill(QColor(60, 90, 120));
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&clipped);
        WatermarkDrawHelper::drawElement(p, QSizeF(300, 200), e, false, QRectF(100, 50, 100, 100));
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (x < 99 || x > 200 || y < 49 || y > 150) {
                // The clip covers x 100 to 199 and y 50 to 149; a one pixel border around it is
                // left unchecked for soft edges. ASSERT stops at the first stray pixel instead of
                // reporting thousands.
                ASSERT_EQ(clipped.pixel(x, y), blank.pixel(x, y));
            }
}

TEST(WatermarkEditorTest, AddSelectRemoveApply) {
    WatermarkEditorState s = WatermarkEditorState::opened({});
    EXPECT_EQ(s.selectedIndex, -1);
    s = we::addElement(s);
    s = we::setText(s, QStringLiteral("@ana"));
    s = we::addElement(s);
    EXPECT_EQ(s.selectedIndex, 1);
    EXPECT_EQ(s.fieldText, QStringLiteral("Nuevo dato"));
    // One element was there already, so the second starts one step lower: 0.42 + 0.075.
    EXPECT_NEAR(s.elements[1].y, 0.495, 1e-12);
    s = we::setText(s, QStringLiteral("   "));
    // A blank text gives the chip nothing to show, so it falls back to the position counted from
    // one: index 1 reads "Dato 2".
    EXPECT_EQ(we::chipLabel(s.elements[1], 1), QStringLiteral("Dato 2"));
    EXPECT_EQ(we::chipLabel(s.elements[0], 0), QStringLiteral("@ana"));
    s = we::selectChip(s, 0);
    EXPECT_EQ(s.fieldText, QStringLiteral("@ana"));
    s = we::changeSelected(s, [](WatermarkElement& e) { e.opacity = 0.3; });
    EXPECT_EQ(s.elements[0].opacity, 0.3);
    // "Aplicar" drops the blank element.
    const QList<WatermarkElement> kept = we::apply(s);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].text, QStringLiteral("@ana"));
    // Removing the last selected keeps the index in range; the last one leaves -1.
    s = we::selectChip(s, 1);
    s = we::removeSelected(s);
    EXPECT_EQ(s.selectedIndex, 0);
    s = we::removeSelected(s);
    EXPECT_EQ(s.selectedIndex, -1);
    EXPECT_TRUE(s.fieldText.isEmpty());
    const WatermarkEditorState before = s;
    // With nothing selected the change has no target, so the state must come back equal, and the
    // controls show the neutral element.
    s = we::changeSelected(s, [](WatermarkElement& e) { e.opacity = 0.5; });
    EXPECT_EQ(s, before);
    EXPECT_EQ(s.controlsElement(), WatermarkElement::neutral());
}

TEST(WatermarkEditorTest, GesturesMoveScaleAndTurnTheSelectedElement) {
    WatermarkEditorState s = we::addElement(WatermarkEditorState::opened({}));
    const QRectF rect(100, 50, 400, 300);
    s = we::gestureStart(s);
    ASSERT_TRUE(s.dragged);
    // The point is taken relative to the rectangle: (300 - 100) / 400 and (200 - 50) / 300 are
    // both 0.5. Scale multiplies the starting size, 0.1 x 2, and the turn is added, -0.35 + 0.2.
    s = we::gestureUpdate(s, QPointF(300, 200), 2.0, 0.2, rect);
    EXPECT_DOUBLE_EQ(s.elements[0].x, 0.5);
    EXPECT_DOUBLE_EQ(s.elements[0].y, 0.5);
    EXPECT_DOUBLE_EQ(s.elements[0].sizeRatio, 0.2);
    EXPECT_NEAR(s.elements[0].rotation, -0.15, 1e-12);
    // Relative to the start: a second update does not compound.
    s = we::gestureUpdate(s, QPointF(0, 0), 100.0, 5, rect);  // inside the 120 px margin
    EXPECT_DOUBLE_EQ(s.elements[0].x, 0.02);
    EXPECT_DOUBLE_EQ(s.elements[0].sizeRatio, 0.8);
    EXPECT_DOUBLE_EQ(s.elements[0].rotation, 1.55);
    const WatermarkElement placed = s.elements[0];
    // 130 pixels left of the rectangle, just past the margin, so even the scale and rotation given
    // here must not be applied.
    s = we::gestureUpdate(s, QPointF(-30, 0), 1, 0, rect);  // beyond the margin: ignored
    EXPECT_EQ(s.elements[0], placed);
    s = we::gestureEnd(s);
    EXPECT_FALSE(s.dragged);
    // A repeated element cannot be dragged.
    s = we::changeSelected(s, [](WatermarkElement& e) { e.repeated = true; });
    s = we::gestureStart(s);
    EXPECT_FALSE(s.dragged);
}

}  // namespace
}  // namespace vorela
