/*
 * Places the parts of the header by hand: the back button at the left edge, the actions at the
 * right edge, and the title, with or without a subtitle, or a replacement widget in the band
 * between them. The geometry is computed in resizeEvent(). The setters that change what takes up
 * room call it directly, because the header's own size stays the same then and Qt would send no
 * resize event.
 */
#include "modules/live_kit/widgets/live_header.h"

#include <QHBoxLayout>

#include "core/theme/palette.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/kit/buttons.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

namespace {
constexpr int kHeight = 64;
constexpr int kSide = 12;
}  // namespace

LiveHeader::LiveHeader(const QString& title, int titlePixelSize, QWidget* parent)
    : QWidget(parent),
      back_(new BackButton(this)),
      title_(new PlainLabel(title, robotoFont(titlePixelSize, QFont::Black), Qt::white, this)),
      subtitle_(new PlainLabel(QString(), robotoFont(13, QFont::Medium), palette::color(palette::lavender), this)),
      actions_(new QWidget(this)) {
    setFixedHeight(kHeight);
    title_->setAlignment(Qt::AlignCenter);
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->hide();
    actionsLayout_ = new QHBoxLayout(actions_);
    actionsLayout_->setContentsMargins(0, 0, 0, 0);
    actionsLayout_->setSpacing(4);
}

void LiveHeader::setTitle(const QString& title) { title_->setText(title); }
QString LiveHeader::title() const { return title_->text(); }
void LiveHeader::setTitleFallback(const QString& fallback) { title_->setFallback(fallback); }
QString LiveHeader::shownTitle() const { return title_->shownText(); }

void LiveHeader::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
    resizeEvent(nullptr);
}

void LiveHeader::addAction(QWidget* action) {
    actionsLayout_->addWidget(action);
    actions_->adjustSize();
    resizeEvent(nullptr);
}

void LiveHeader::setCentre(QWidget* widget) {
    centre_ = widget;
    widget->setParent(this);
    title_->hide();
    subtitle_->hide();
    resizeEvent(nullptr);
}

void LiveHeader::resizeEvent(QResizeEvent*) {
    back_->move(kSide, (height() - back_->height()) / 2);
    const QSize actionsSize = actions_->sizeHint();
    actions_->setGeometry(width() - kSide - actionsSize.width(), (height() - actionsSize.height()) / 2,
                          actionsSize.width(), actionsSize.height());
    // The wider side sets the margin on both sides, so the title is centred in the whole header
    // and not just between its neighbours. With a width of 400, a back button of 40 and actions of
    // 84, side is 104 and the middle 192 wide; a header that is too narrow gives 0.
    const int side = qMax(back_->width(), actionsSize.width()) + kSide + 8;
    const QRect middle(side, 0, qMax(0, width() - 2 * side), height());
    if (centre_) {
        centre_->setGeometry(middle);
        return;
    }
    // isVisibleTo() also answers correctly before the header itself is on screen, when isVisible()
    // would still be false.
    if (subtitle_->isVisibleTo(this)) {
        const int titleHeight = title_->sizeHint().height();
        const int subHeight = subtitle_->sizeHint().height();
        // Centres both lines as one block with a 2 px gap: heights of 22 and 16 give top 12 and
        // put the subtitle at 36.
        const int top = (height() - titleHeight - subHeight - 2) / 2;
        title_->setGeometry(middle.left(), top, middle.width(), titleHeight);
        subtitle_->setGeometry(middle.left(), top + titleHeight + 2, middle.width(), subHeight);
    } else {
        title_->setGeometry(middle);
    }
}

}  // namespace vorela::live
