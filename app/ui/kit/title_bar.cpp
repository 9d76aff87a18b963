/*
 * Lays out a back button, a centred title and a row of actions by hand on a bar of fixed height.
 * Everything is placed in resizeEvent(), which is also called directly when an action is added or
 * when the action row asks for a new layout, since neither need change the bar's own size.
 */
#include "ui/kit/title_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/kit/buttons.h"

namespace vorela {

namespace {
constexpr int kHeight = 64;
constexpr int kSide = 12;
}  // namespace

TitleBar::TitleBar(const QString& title, QWidget* parent)
    : QWidget(parent), back_(new BackButton(this)), title_(new QLabel(title, this)), actions_(new QWidget(this)) {
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kHeight);
    title_->setObjectName(QStringLiteral("titleBarTitle"));
    title_->setAlignment(Qt::AlignCenter);
    QFont f = title_->font();
    f.setPixelSize(20);
    f.setWeight(QFont::ExtraBold);
    title_->setFont(f);
    actionsLayout_ = new QHBoxLayout(actions_);
    actionsLayout_->setContentsMargins(0, 0, 0, 0);
    actionsLayout_->setSpacing(6);
    // An action shown or hidden later changes the room the actions take.
    actions_->installEventFilter(this);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    // The handler ignores its argument, so null is fine here.
    if (watched == actions_ && event->type() == QEvent::LayoutRequest) resizeEvent(nullptr);
    return QWidget::eventFilter(watched, event);
}

void TitleBar::setTitle(const QString& title) { title_->setText(title); }

QString TitleBar::title() const { return title_->text(); }

void TitleBar::addAction(QWidget* action) {
    // The layout makes the action a child of the action row, which then owns it.
    actionsLayout_->addWidget(action);
    actions_->adjustSize();
    resizeEvent(nullptr);
}

void TitleBar::resizeEvent(QResizeEvent*) {
    // The title stays centred on the bar whatever the side widgets measure.
    back_->move(kSide, (height() - back_->height()) / 2);
    const QSize actionsSize = actions_->sizeHint();
    actions_->setGeometry(width() - kSide - actionsSize.width(), (height() - actionsSize.height()) / 2,
                          actionsSize.width(), actionsSize.height());
    // The wider side is reserved on both sides: a 40 wide button and 100 of actions give 120, so a
    // bar of 400 leaves the title 160 in the exact middle.
    const int side = qMax(back_->width(), actionsSize.width()) + kSide + 8;
    title_->setGeometry(side, 0, qMax(0, width() - 2 * side), height());
}

}  // namespace vorela
