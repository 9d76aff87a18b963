#include "modules/dice/screens/dice_stage_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/image_fit.h"
#include "ui/paint/pooled_paint.h"

namespace vorela {

namespace {

constexpr double kPi = std::numbers::pi;

QFont fittedFont(QFont font, const QString& text, double width) {
    const QFontMetricsF metrics(font);
    const double natural = metrics.horizontalAdvance(text);
    if (natural > width && natural > 0) font.setPixelSize(std::max(8, int(font.pixelSize() * width / natural)));
    return font;
}

}  // namespace

DiceStageView::DiceStageView(const DiceRoll& roll, QWidget* parent)
    : QWidget(parent), roll_(roll), tablePicture_(QStringLiteral(":/assets/images/dice_table.png")) {
    setObjectName(QStringLiteral("diceStage"));
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(200, 200);
}

void DiceStageView::setFrame(const DiceStageFrame& frame) {
    frame_ = frame;
    update();
}

QRectF DiceStageView::tableRect() const { return diceTableRect(QRectF(rect())); }

void DiceStageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFrame(p, QSizeF(size()));
}

void DiceStageView::paintTable(QPainter& painter, const QRectF& table, const QSizeF& size) {
    // The table and its glow stay as they are while the view keeps its size:
    // one copy instead of two stage-wide glows and the picture.
    tableLayer_.paint(painter, size.toSize(), {table.x(), table.y(), table.width(), table.height()},
                      [&](QPainter& layer) { paintTableLayer(layer, table); });
}

void DiceStageView::paintTableLayer(QPainter& painter, const QRectF& table) {
    // Glow around the table: 28 px wider each side, 22 taller, radius 38.
    const QRectF halo = table.adjusted(-28, -22, 28, 22);
    glows_.drawRoundedRectGlow(painter, halo, 38, palette::color(palette::brandPink, 0.22), 30, 0);
    glows_.drawRoundedRectGlow(painter, halo, 38, palette::color(palette::cyan, 0.16), 18, 0);
    if (tablePicture_.isNull()) return;
    const qreal dpr = paint::spriteDpr(painter);
    const QSizeF fitted = QSizeF(tablePicture_.size()).scaled(table.size(), Qt::KeepAspectRatio);
    const QSize pixels = (fitted * dpr).toSize();
    if (tableScaled_.size() != pixels || tableScaled_.devicePixelRatio() != dpr) {
        tableScaled_ = QPixmap::fromImage(
            tablePicture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        tableScaled_.setDevicePixelRatio(dpr);
    }
    const QPointF topLeft(table.center().x() - fitted.width() / 2, table.center().y() - fitted.height() / 2);
    paint::blitPixmap(painter, topLeft, tableScaled_);
}

void DiceStageView::paintBurst(QPainter& painter, const QRectF& table) {
    const double v = frame_.burst;
    if (v >= 1.0) return;
    const QPointF centre(table.left() + 0.5 * table.width(), table.top() + 0.52 * table.height());
    const double distance = (22 + 16 * roll_.currentThrow().power) * v;
    const double radius = 2.2 + 1.8 * (1 - v);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * kPi / 6;
        painter.setBrush(palette::color(i % 2 == 0 ? palette::brandPink : palette::cyan, 0.4 * (1 - v)));
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * distance, radius, radius);
    }
    painter.restore();
}

void DiceStageView::paintResultCard(QPainter& painter, const QRectF& area) {
    const QRectF card(area.left() + 18, area.top() + 8, area.width() - 36, 96);
    painter.save();
    painter.translate(card.center());
    painter.scale(frame_.cardScale, frame_.cardScale);
    painter.translate(-card.center());
    glows_.drawRoundedRectGlow(painter, card, 24, palette::color(palette::brandPink, 0.35), 24, 0);
    glows_.drawRoundedRectGlow(painter, card, 24, palette::color(palette::cyan, 0.22), 16, 0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette::color(palette::night, 0.92));
    painter.setPen(QPen(palette::color(palette::brandPink, 0.82), 1.7));
    painter.drawRoundedRect(card, 24, 24);

    QFont caption = robotoFont(13, QFont::Black);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    painter.setFont(caption);
    painter.setPen(palette::color(palette::lavender));
    painter.drawText(QRectF(card.left(), card.top() + 12, card.width(), 18), Qt::AlignCenter,
                     QStringLiteral("RESULTADO"));
    const QString result = roll_.resultText();
    painter.setFont(fittedFont(robotoFont(36, QFont::Black), result, card.width() - 32));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(card.left() + 16, card.top() + 34, card.width() - 32, 50), Qt::AlignCenter, result);
    painter.restore();
}

void DiceStageView::paintInstruction(QPainter& painter, const QRectF& area) {
    if (frame_.instructionOpacity <= 0) return;
    const QString text = QStringLiteral("Toca el dado para girar");
    const QFont font = fittedFont(robotoFont(16, QFont::Black), text, area.width() - 24);
    const QRectF line(area.left(), area.bottom() - 18 - 24, area.width(), 24);
    painter.save();
    painter.setOpacity(frame_.instructionOpacity);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(line.translated(0, 2), Qt::AlignCenter, text);
    painter.setPen(QColor(255, 255, 255, 230));
    painter.drawText(line, Qt::AlignCenter, text);
    painter.restore();
}

void DiceStageView::paintScene(QPainter& painter, const QSizeF& size) {
    const QRectF area(QPointF(0, 0), size);
    const QRectF table = diceTableRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rolling = roll_.isRolling();
    const double p = frame_.rollProgress;
    const auto dice = placeDice(roll_.count(), roll_.currentThrow(), table, p, rolling);
    if (rolling && !frame_.capture) {
        // While the theatre runs, the table lies under a blackout that lets
        // 2 % of it through: both are kept as one picture. What lies under
        // the stage and the dice on the table would show through it by a
        // level or two at most; the picture is made opaque over black, so
        // it is copied rather than blended, and the dice are left out.
        theatreBase_.paint(painter, size.toSize(), {}, [&](QPainter& layer) {
            layer.fillRect(area, Qt::black);
            layer.setRenderHint(QPainter::Antialiasing);
            paintTableLayer(layer, table);
            DiceTheaterPainter::paintBlackout(layer, area);
        });
        theater_.paint(painter, area, table, p, dice, roll_.faces(), false, true);
        return;
    }
    paintTable(painter, table, size);
    for (size_t i = 0; i < dice.size(); ++i)
        dice_.paint(painter, dice[i], roll_.faces()[i], roll_.currentThrow().power, rolling);

    if (rolling) theater_.paint(painter, area, table, p, dice, roll_.faces(), frame_.capture);
    else if (roll_.showResult()) paintBurst(painter, table);
}

void DiceStageView::paintWords(QPainter& painter, const QSizeF& size) {
    const QRectF area(QPointF(0, 0), size);
    if (!roll_.isRolling() && roll_.showResult()) paintResultCard(painter, area);
    paintInstruction(painter, area);
}

void DiceStageView::paintFrame(QPainter& painter, const QSizeF& size) {
    // The table, the dice and the theatre are many large fills (blended
    // lights, turned pictures, gradients); they are painted in bands of rows
    // on the pool's threads at once, where Qt runs each fill inline instead
    // of handing it out. The bands only read the pictures the scene keeps,
    // so the scene is painted once beforehand into a single pixel at the
    // same ratio, which makes every picture the frame needs. The result
    // card and the instruction (text) follow on this thread.
    const qreal dpr = paint::spriteDpr(painter);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDevicePixelRatio(dpr);
    {
        QPainter prepare(&probe);
        prepare.setRenderHints(painter.renderHints());
        paintScene(prepare, size);
    }
    const auto words = [&](QPainter& p) { paintWords(p, size); };
    if (paint::paintOnPoolThread(painter, size, [&](QPainter& p) { paintScene(p, size); }, words,
                                 paint::PoolSplit::rows, &bands_))
        return;
    paintScene(painter, size);
    words(painter);
}

void DiceStageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    fling_.reset();
    fling_.add(qint64(event->timestamp()), event->position());
    setCursor(Qt::ClosedHandCursor);
}

void DiceStageView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) fling_.add(qint64(event->timestamp()), event->position());
}

void DiceStageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    fling_.add(qint64(event->timestamp()), event->position());
    setCursor(Qt::OpenHandCursor);
    emit released(fling_.velocity());
}

}  // namespace vorela
