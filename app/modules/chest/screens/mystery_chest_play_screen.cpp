/*
 * Runs a round of the chest game: deal, pick, suspense, reveal. The screen owns the round's state
 * (assigned_, selected_, revealed_, dealNumber_) and the one-shot clocks; the stage view holds
 * none of it, but asks for a Frame at each paint and sends clicks back to selectChest(). A pick
 * starts the dimming and the word at once and leaves the veil and card to a delayed step.
 * resetRound() cancels that step before dealing again, so a round always begins with nothing
 * selected.
 */
#include "modules/chest/screens/mystery_chest_play_screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/chest/chest_deal.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/live_header.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/kit/buttons.h"
#include "ui/kit/text_block.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

namespace {
QFont titleFont() {
    QFont f = robotoFont(23, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return f;
}
const QString kTitle = QStringLiteral("BAÚL MISTERIOSO");
}  // namespace

ChestStageView::ChestStageView(MysteryChestPlayScreen* screen, QWidget* parent) : QWidget(parent), screen_(screen) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

// Tests the same cells the painter lays out, with the same count and widget size, so a click lands
// on the chest that is drawn there. Points between cells give nothing.
std::optional<int> ChestStageView::chestAt(QPointF point) const {
    const int n = screen_->chest().chestCount;
    for (int i = 0; i < n; ++i)
        if (ChestStagePainter::cellRect(i, n, size()).contains(point)) return i;
    return std::nullopt;
}

void ChestStageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One snapshot serves both calls: prepare() makes the pictures for exactly the frame and pixel
    // ratio that paint() then draws.
    const ChestStagePainter::Frame frame = screen_->stageFrame();
    painter_.prepare(size(), frame, paint::spriteDpr(p));
    painter_.paint(p, size(), frame);
}

void ChestStageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const std::optional<int> chest = chestAt(event->position())) screen_->selectChest(*chest);
}

ChestTitle::ChestTitle(const QString& collection, QWidget* parent)
    : QWidget(parent), clock_(new paint::AnimationClock(2200, paint::AnimationClock::Mode::PingPong, this)) {
    // Mouse events pass through the title to the header beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    clock_->attachTo(this);
    connect(clock_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
    subtitle_ = new live::PlainLabel(QStringLiteral("Colección: ") + collection, robotoFont(13, QFont::Medium),
                                     palette::color(palette::lavender), this);
    subtitle_->setAlignment(Qt::AlignCenter);
}

QString ChestTitle::collectionLine() const { return subtitle_->text(); }

void ChestTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal dpr = paint::spriteDpr(p);
    const QRectF titleBox(0, 4, width(), 32);
    // The blur is too costly for every tick of the breathing, so both glows are kept and remade
    // only when the widget's size or the pixel ratio changes. They are always made together, so
    // checking the cyan one covers the pink.
    if (cyanGlow_.isNull() || cyanGlow_.size() != (size() * dpr) || cyanGlow_.devicePixelRatio() != dpr) {
        const auto glow = [&](QRgb colour, double blur) {
            QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            QPainter gp(&image);
            gp.setRenderHint(QPainter::Antialiasing);
            gp.setFont(titleFont());
            gp.setPen(palette::color(colour));
            gp.drawText(titleBox, Qt::AlignCenter, kTitle);
            gp.end();
            // The blur works on device pixels, so sigma is scaled by the ratio; otherwise the glow
            // would look half as wide on a screen of ratio 2.
            return paint::gaussianBlurred(image, paint::sigmaForBlurRadius(blur) * dpr);
        };
        cyanGlow_ = glow(palette::cyan, 16);
        pinkGlow_ = glow(palette::brandPink, 22);
    }
    // The breathing changes only the opacity of the cached glows: a clock value of 0.5 gives 0.49
    // for cyan and 0.3675 for pink.
    const double pulse = 0.35 + 0.28 * clock_->value();
    p.setOpacity(pulse);
    paint::blitImage(p, QPointF(0, 0), cyanGlow_);
    p.setOpacity(pulse * 0.75);
    paint::blitImage(p, QPointF(0, 0), pinkGlow_);
    // Full opacity again, or the white title would breathe with its glow.
    p.setOpacity(1);
    p.setFont(titleFont());
    p.setPen(Qt::white);
    p.drawText(titleBox, Qt::AlignCenter, QFontMetricsF(titleFont()).elidedText(kTitle, Qt::ElideRight, width()));
    // Qt ignores a geometry that has not changed, so placing the label here does not set off
    // repaint after repaint.
    subtitle_->setGeometry(0, 38, width(), 20);
}

MysteryChestPlayScreen::MysteryChestPlayScreen(MysteryChestModel chest, QWidget* parent)
    : LivePlayScreen(Scenery::picture, QStringLiteral("abrir"), QStringLiteral("repartir de nuevo"), parent),
      chest_(std::move(chest)),
      entrance_(new live::OneShotAnimation(kEntranceMs, live::Ease::linear, this)),
      dim_(new live::OneShotAnimation(260, live::Ease::linear, this)),
      veil_(new live::OneShotAnimation(300, live::Ease::linear, this)),
      word_(new live::OneShotAnimation(520, live::Ease::linear, this)),
      card_(new live::OneShotAnimation(620, live::Ease::linear, this)),
      reveal_(new live::PendingStep(this)) {
    // Limits this screen's own copy to the grid's 1 to 9 chests before anything is dealt or laid
    // out from it; the stored collection keeps its value.
    chest_.chestCount = std::clamp(chest_.chestCount, 1, 9);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(6);
    header_ = new live::LiveHeader(QString(), 18, this);
    header_->setFixedHeight(72);
    title_ = new ChestTitle(chest_.name, header_);
    header_->setCentre(title_);
    auto* refresh = new IconButton(QStringLiteral("refresh"), QStringLiteral("Repartir de nuevo"), header_);
    refresh->setIconColor(palette::color(palette::cyan));
    header_->addAction(refresh);
    header_->addAction(captureActions());
    connect(refresh, &QAbstractButton::clicked, this, &MysteryChestPlayScreen::resetRound);
    column->addWidget(header_);
    stage_ = new ChestStageView(this, this);
    column->addWidget(stage_, 1);
    status_ = new live::PlainLabel(QString(), robotoFont(15, QFont::Bold), palette::color(palette::lavender), this);
    status_->setAlignment(Qt::AlignCenter);
    column->addWidget(status_);
    column->addWidget(hintLine());
    for (live::OneShotAnimation* a : {entrance_, dim_, veil_, word_, card_})
        connect(a, &live::OneShotAnimation::changed, stage_, qOverload<>(&QWidget::update));
    // Before the first pick these four rest at their end, so no opening transition is half way.
    // The entrance is left out because it is started below.
    for (live::OneShotAnimation* a : {dim_, veil_, word_, card_}) a->setProgress(1);
    connect(this, &LivePlayScreen::keyColourChanged, stage_, qOverload<>(&QWidget::update));
    // Has to come after the widgets are built, since it ends in refresh(), which uses the status
    // label and the stage.
    prepareRewards();
    entrance_->start();
}

// Deals and logs, but leaves the selection alone; a caller that starts a new round clears it
// first. The log entry holds the seed beside the dealt rewards, so the two can be matched later.
void MysteryChestPlayScreen::prepareRewards() {
    const quint64 seed = nextDrawSeed();
    assigned_ = dealRewards(chest_.rewards, chest_.chestCount, seed);
    ++dealNumber_;
    logDraw({toolName(), chest_.id, chest_.name, services().clock->now(), seed, int(chest_.rewards.size()),
             assigned_.join(QStringLiteral(" | "))});
    refresh();
}

// Before a pick this is chest 0's reward, so check selected_ or revealed_ before showing it. An
// empty deal gives an empty string.
QString MysteryChestPlayScreen::selectedReward() const { return assigned_.value(selected_.value_or(0)); }

QString MysteryChestPlayScreen::statusText() const {
    return selected_ ? QStringLiteral("Revelando la sorpresa...")
                     : QStringLiteral("Haz clic en un baúl para revelar la recompensa.");
}

void MysteryChestPlayScreen::selectChest(int index) {
    // One pick per round: further clicks are ignored until resetRound() clears the selection.
    if (selected_ || index < 0 || index >= assigned_.size()) return;
    selected_ = index;
    revealed_ = false;
    dim_->start();
    word_->start();
    // Ties the delayed step to this deal. If chest 2 is picked in deal 4 and the rewards are dealt
    // again, the number is 5 and a step left from deal 4 does nothing, even if chest 2 is picked
    // again.
    const int deal = dealNumber_;
    reveal_->start(kRevealMs, [this, deal, index] {
        // Only the pick that is still current is revealed.
        if (deal != dealNumber_ || selected_ != index) return;
        revealed_ = true;
        veil_->start();
        card_->start();
        refresh();
    });
    refresh();
}

// The selection is cleared before the deal because prepareRewards() refreshes the status text,
// which depends on it.
void MysteryChestPlayScreen::resetRound() {
    reveal_->cancel();
    selected_.reset();
    revealed_ = false;
    prepareRewards();
}

// During the suspense a chest is selected but not revealed, so neither branch applies and the key
// does nothing.
void MysteryChestPlayScreen::primaryAction() {
    // Space opens a chest at random when none is open, deals again after a reveal.
    if (!selected_) selectChest(int(random().bounded(quint64(assigned_.size()))));
    else if (revealed_) resetRound();
}

ChestStagePainter::Frame MysteryChestPlayScreen::stageFrame() const {
    ChestStagePainter::Frame f;
    f.chestCount = chest_.chestCount;
    f.entrance = entrance_->progress();
    f.selected = selected_;
    f.revealed = revealed_;
    f.dim = dim_->progress();
    f.veil = veil_->progress();
    f.word = word_->progress();
    f.card = card_->progress();
    f.reward = selectedReward();
    // Any key colour turns capture on; keyColourChanged repaints the stage, so the switch shows
    // without a new round.
    f.capture = keyColour() != live::KeyColour::none;
    return f;
}

// Moves the clocks only. A reveal still waiting in reveal_ is not cancelled and will start the
// veil and card when it fires.
void MysteryChestPlayScreen::settleAnimations() {
    for (live::OneShotAnimation* a : {entrance_, dim_, veil_, word_, card_}) a->setProgress(1);
    title_->clock()->setClockValue(0.5);
    stage_->update();
}

void MysteryChestPlayScreen::refresh() {
    status_->setText(statusText());
    stage_->update();
}

// Cancelled first, so a pending reveal cannot fire on a screen that has already been left.
void MysteryChestPlayScreen::leaveStack() {
    reveal_->cancel();
    LivePlayScreen::leaveStack();
}

}  // namespace vorela
