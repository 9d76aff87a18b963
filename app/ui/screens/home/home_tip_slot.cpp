#include "ui/screens/home/home_tip_slot.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "core/data/daily_tips_data.h"
#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"

namespace vorela {

namespace {

// Today's tip on a plain violet-tinted card.
class PlainTipCard : public QWidget {
public:
    explicit PlainTipCard(QWidget* parent) : QWidget(parent), tip_(DailyTipsData::forDate(QDateTime::currentDateTime())) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAccessibleName(tip_.title);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return int(24 + 22 + 8 + text(width).height() + 24);
    }
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(card, 22, 22);
        QLinearGradient fill(card.topLeft(), card.bottomRight());
        fill.setColorAt(0, palette::color(palette::violet, 0.30));
        fill.setColorAt(1, palette::color(palette::surfaceNavy, 0.88));
        p.fillPath(shape, fill);
        p.setPen(QPen(palette::color(palette::violet, 0.55), 1.1));
        p.drawPath(shape);
        paintMaterialIcon(p, QRectF(24, 24, 22, 22), QStringLiteral("lightbulb"), palette::color(palette::gold));
        p.setFont(robotoFont(14, QFont::Black));
        p.setPen(palette::color(palette::gold));
        p.drawText(QRectF(54, 24, width() - 78, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("CONSEJO DEL DÍA · ") + tip_.title.toUpper());
        p.setPen(palette::color(0xFFFFFFFF, 0.9));
        paintTextBlock(p, text(width()), QPointF(24, 24 + 22 + 8), width() - 48);
    }

private:
    TextBlock text(int width) const { return layoutTextBlock(tip_.text, robotoFont(14), width - 48, 4); }
    DailyTip tip_;
};

}  // namespace

QWidget* makeHomeTipCard(QWidget* parent) { return new PlainTipCard(parent); }

}  // namespace vorela
