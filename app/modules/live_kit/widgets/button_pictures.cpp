#include "modules/live_kit/widgets/button_pictures.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

#include <cmath>

#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela::live {

namespace {

// Everything a button's picture depends on.
ButtonPictures::Look lookOf(const QAbstractButton* button, qreal dpr, QPointF phase) {
    const int state = int(button->isChecked()) | int(button->isDown()) << 1 | int(button->underMouse()) << 2 |
                      int(button->isEnabled()) << 3 | int(button->hasFocus()) << 4;
    return {button->text(), button->icon().cacheKey(), button->iconSize(), state, button->size(), dpr, phase,
            button->styleSheet(), button->font(), button->palette().cacheKey()};
}

}  // namespace

ButtonPictures::ButtonPictures(QObject* parent) : QObject(parent) {}

void ButtonPictures::watch(QAbstractButton* button) {
    button->installEventFilter(this);
    connect(button, &QObject::destroyed, this, [this](QObject* gone) { pictures_.remove(gone); });
}

const QImage& ButtonPictures::picture(QAbstractButton* button, qreal dpr, QPointF phase) {
    Picture& picture = pictures_[button];
    Look look = lookOf(button, dpr, phase);
    if (picture.look == look && !picture.image.isNull()) return picture.image;
    // Whole device pixels around the button, which lies `phase` device
    // pixels past the corner, as on the device: text and edges fall on the
    // same pixels as when the button paints in place.
    const QSize pixels(int(std::ceil(button->width() * dpr + phase.x())),
                       int(std::ceil(button->height() * dpr + phase.y())));
    picture.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.image.setDevicePixelRatio(dpr);
    picture.image.fill(Qt::transparent);
    // The button paints itself into the picture; Qt takes that for a paint
    // inside the one under way unless it is told otherwise.
    const bool inPaint = button->testAttribute(Qt::WA_WState_InPaintEvent);
    button->setAttribute(Qt::WA_WState_InPaintEvent, false);
    painting_ = button;
    {
        QPainter p(&picture.image);
        p.translate(phase / dpr);
        button->render(&p, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    painting_ = nullptr;
    button->setAttribute(Qt::WA_WState_InPaintEvent, inPaint);
    picture.look = std::move(look);
    ++builds_;
    return picture.image;
}

bool ButtonPictures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || watched == painting_) return false;
    auto* button = static_cast<QAbstractButton*>(watched);
    QPainter painter(button);
    const QTransform device = painter.deviceTransform();
    const qreal dpr = paint::spriteDpr(painter);
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), dpr) || !qFuzzyCompare(device.m22(), dpr))
        return false;  // turned or scaled: the button paints itself
    const QPointF at = device.map(QPointF(0, 0));
    const QPointF corner(std::floor(at.x()), std::floor(at.y()));
    const QPointF phase(std::round((at.x() - corner.x()) * 64) / 64, std::round((at.y() - corner.y()) * 64) / 64);
    const QImage& image = picture(button, dpr, phase);
    paint::blitImage(painter, device.inverted().map(corner), image);
    return true;
}

}  // namespace vorela::live
