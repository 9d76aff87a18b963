/*
 * Draws a winner from a wheel and shows it as an animated spin. The winning index and end angle
 * are fixed when a spin starts; the animation only moves the shown angle there, and its finished
 * signal logs the draw and presents the result. refresh copies the screen's state into the stage's
 * frame, the status line and the button, and the stage view adds its clock values as it paints. An
 * empty slot in the layout tells the larger stage view where to draw.
 */
#include "modules/challenge_wheel/screens/challenge_spin_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/challenge_wheel/wheel_spin.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/button_pictures.h"
#include "modules/live_kit/widgets/live_header.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "ui/decor/animated_neon_background.h"
#include "ui/decor/fading_brand_text.h"
#include "ui/kit/buttons.h"
#include "ui/kit/text_block.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/pooled_paint.h"

namespace vorela {

namespace {
const QString kIdleStatus = QStringLiteral("Haz clic en Girar para elegir un reto");

// The rounded box that shows the status line under the wheel. It grows to
// the height its line needs at its width (one or two lines).
class ResultPreviewBox : public QWidget {
public:
    explicit ResultPreviewBox(live::PlainLabel* label, QWidget* parent) : QWidget(parent), label_(label) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
        label->setParent(this);
        layout->addWidget(label);
        setMinimumHeight(kMinHeight);
    }

protected:
    bool event(QEvent* event) override {
        // A new text asks for a new layout.
        if (event->type() == QEvent::LayoutRequest) fitText();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        fitText();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        p.fillPath(path, palette::color(palette::surfaceNavy, 0.82));
        p.setPen(QPen(palette::color(palette::cyan, 0.3), 1.2));
        p.drawPath(path);
    }

private:
    static constexpr int kMarginX = 18;
    static constexpr int kMarginY = 12;
    static constexpr int kMinHeight = 54;

    void fitText() {
        const int needed = label_->heightForWidth(width() - 2 * kMarginX) + 2 * kMarginY;
        setMinimumHeight(std::max(kMinHeight, needed));
    }

    live::PlainLabel* label_;
};
}  // namespace

WheelStageView::WheelStageView(QWidget* parent)
    : QWidget(parent),
      portal_(new paint::AnimationClock(9000, paint::AnimationClock::Mode::Repeat, this)),
      float_(new paint::AnimationClock(4000, paint::AnimationClock::Mode::Repeat, this)) {
    // The view can span the whole screen, so mouse events must pass through it to what lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 240);
    portal_->attachTo(this);
    float_->attachTo(this);
    // A tick only asks for a repaint; paintEvent reads the values itself. Ticks of both clocks
    // that arrive before the next paint therefore cost one frame.
    connect(portal_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
    connect(float_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
}

void WheelStageView::setFrame(const WheelScenePainter::Frame& frame) {
    frame_ = frame;
    update();
}

void WheelStageView::setStageRect(const QRect& rect) {
    stageRect_ = rect;
    update();
}

QRect WheelStageView::stageRect() const { return stageRect_.isEmpty() ? rect() : stageRect_; }

// The shorter side decides, against a design size of 380: a stage of 570 × 760 gets 1.5. Below 228
// the scale stays at 0.6 and above 912 at 2.4, so a very small stage is overdrawn instead of
// shrinking further.
double WheelStageView::stageScale() const {
    const QRect r = stageRect();
    return std::clamp(std::min(r.width(), r.height()) / 380.0, 0.6, 2.4);
}

void WheelStageView::freezeClocks(double portal, double floating) {
    portal_->setClockValue(portal);
    float_->setClockValue(floating);
    update();
}

// The backdrop is not a parent of this view, so the offset between the two is found through the
// window they share. The halo's position is its top left corner, hence half the picture's size is
// taken off the centre. That size is in logical units: at ratio 2 a picture 800 pixels wide counts
// as 400 and moves left by 200. Without a picture or a backdrop the halo is empty.
NeonScenePainter::Halo WheelStageView::floatingGlowFor(qreal ratio, const QWidget* backdrop) {
    const QImage glow = scene_.floatingGlow(stageScale(), ratio, frame_);
    if (glow.isNull() || !backdrop) return {};
    const QPointF centre = QRectF(stageRect()).center() + backdrop->mapFrom(window(), mapTo(window(), QPoint(0, 0)));
    const QSizeF size = glow.deviceIndependentSize();
    return {glow, centre - QPointF(size.width() / 2, size.height() / 2)};
}

// The glow has one painter at a time. Left on in both places, it would be blended twice and look
// too bright.
void WheelStageView::setFloatingGlowInBackdrop(bool inBackdrop) {
    scene_.setPaintsFloatingGlow(!inBackdrop);
    update();
}

void WheelStageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The clock values go into a copy, so frame_ keeps just what setFrame gave it, and the
    // preparation and the bands work from the same instant.
    WheelScenePainter::Frame f = frame_;
    f.portalClock = portal_->value();
    f.floatClock = float_->value();
    const QPointF centre = QRectF(stageRect()).center();
    const double scale = stageScale();
    // The stage is many large fills; it is painted in bands of rows on the
    // pool's threads at once, where Qt runs each fill inline instead of
    // handing it out. Its pictures (the wheel's labels among them) are made
    // here first, on this thread, so the bands only read them.
    scene_.prepare(scale, paint::spriteDpr(p), f);
    // When this returns false, the same frame is painted directly on this thread. bands_ outlives
    // the call, so the split can carry over from one frame to the next.
    if (!paint::paintOnPoolThread(
            p, QSizeF(size()), [&](QPainter& lp) { scene_.paint(lp, centre, scale, f); }, {}, paint::PoolSplit::rows,
            &bands_))
        scene_.paint(p, centre, scale, f);
}

// The parameter is moved into wheel_ first, so the body must read wheel_ and not wheel.
ChallengeSpinScreen::ChallengeSpinScreen(ChallengeWheelModel wheel, QWidget* parent)
    : LivePlayScreen(Scenery::neon, QStringLiteral("girar"), QStringLiteral("reiniciar"), parent),
      wheel_(std::move(wheel)),
      statusText_(kIdleStatus),
      spin_(new live::OneShotAnimation(wheel::kSpinMs, live::Ease::linear, this)),
      burst_(new live::OneShotAnimation(kBurstMs, live::Ease::linear, this)),
      spinAgain_(new live::PendingStep(this)),
      particles_(new live::PendingStep(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    header_ = new live::LiveHeader(wheel_.name, 18, this);
    header_->setTitleFallback(QStringLiteral("Ruleta de Retos"));
    header_->addAction(captureActions());
    column->addWidget(header_);
    column->addWidget(new FadingBrandText(this), 0, Qt::AlignHCenter);
    // The slot paints nothing and only reserves the stage's space in the column. The stage is not
    // in the layout; eventFilter passes the slot's geometry on to it.
    stageSlot_ = new QWidget(this);
    stageSlot_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    stageSlot_->setMinimumSize(240, 240);
    stageSlot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stageSlot_->installEventFilter(this);
    column->addWidget(stageSlot_, 1);
    // The stage covers the screen under the controls and paints in the slot.
    stage_ = new WheelStageView(this);
    stage_->scene().setOptions(wheel_.options);
    stage_->lower();
    // Without a neon backdrop the stage keeps painting its glows itself.
    if (AnimatedNeonBackground* backdrop = neonBackground()) {
        backdrop->lower();
        // The stage's wide glows never move: the backdrop makes them part
        // of its ground, under its moving lights, instead of the stage
        // blending them over the whole screen every frame.
        stage_->setFloatingGlowInBackdrop(true);
        // The backdrop keeps this function and may ask for a halo after the stage is gone, so the
        // stage is held by a QPointer and an empty halo stands in for it.
        backdrop->setHaloSource([stage = QPointer<WheelStageView>(stage_), backdrop](qreal ratio) {
            return stage ? stage->floatingGlowFor(ratio, backdrop) : NeonScenePainter::Halo{};
        });
    }

    auto* bottom = new QWidget(this);
    bottom->setMaximumWidth(560);
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(20, 0, 20, 0);
    bottomColumn->setSpacing(10);
    preview_ = new live::PlainLabel(statusText_, robotoFont(16, QFont::ExtraBold), Qt::white);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMaxLines(2);
    bottomColumn->addWidget(new ResultPreviewBox(preview_, bottom));
    spinButton_ = new FilledButton(QStringLiteral("Girar Ruleta"), bottom);
    spinButton_->setIcon(QIcon(QStringLiteral(":/assets/icons/ruleta.png")));
    spinButton_->setIconSize(QSize(26, 26));
    spinButton_->setMinimumHeight(52);
    // A click leaves the button without keyboard focus, so a later Space does not press it.
    spinButton_->setFocusPolicy(Qt::NoFocus);
    // The button is repainted with every frame of the stage behind it.
    (new live::ButtonPictures(this))->watch(spinButton_);
    bottomColumn->addWidget(spinButton_);
    // The box and the button span the column's width up to the cap, so the
    // status line has room to show whole.
    auto* bottomRow = new QHBoxLayout;
    // Against 1000, the side stretches of 1 get next to nothing until the column reaches its cap
    // of 560. They then share the spare width equally and keep it centred.
    bottomRow->addStretch(1);
    bottomRow->addWidget(bottom, 1000);
    bottomRow->addStretch(1);
    column->addLayout(bottomRow);
    bottom->setMinimumWidth(320);
    column->addWidget(hintLine());
    connect(spinButton_, &QPushButton::clicked, this, &ChallengeSpinScreen::spinWheel);

    result_ = new live::ResultPanel({QStringLiteral("RETO ELEGIDO"), 22, 1.8, 28, QStringLiteral("Girar de nuevo"),
                                     QStringLiteral(":/assets/icons/ruleta.png"),
                                     QStringLiteral("Quitar de la ruleta"), QStringLiteral("Cerrar")},
                                    this);
    connect(result_, &live::ResultPanel::primaryClicked, this, &ChallengeSpinScreen::spinAgainFromOverlay);
    connect(result_, &live::ResultPanel::secondaryClicked, this, &ChallengeSpinScreen::removeWinnerFromWheel);
    connect(result_, &live::ResultPanel::closeClicked, this, &ChallengeSpinScreen::closeResult);

    // The spin runs linearly and displayedAngle does the easing, so each change needs a refresh to
    // turn the wheel.
    connect(spin_, &live::OneShotAnimation::changed, this, &ChallengeSpinScreen::refresh);
    connect(spin_, &live::OneShotAnimation::finished, this, &ChallengeSpinScreen::completeSpin);
    connect(burst_, &live::OneShotAnimation::changed, this, &ChallengeSpinScreen::refresh);
    connect(this, &LivePlayScreen::keyColourChanged, this, &ChallengeSpinScreen::refresh);
    // This comes last because refresh writes to the stage, the status line and the button made
    // above.
    refresh();
}

// A move counts as well as a resize, since the slot can shift without changing size. The stage
// starts at the screen's origin, so the slot's geometry is already in the stage's coordinates. The
// event is still passed on.
bool ChallengeSpinScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stageSlot_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        stage_->setGeometry(rect());
        stage_->setStageRect(stageSlot_->geometry());
    }
    return LivePlayScreen::eventFilter(watched, event);
}

QString ChallengeSpinScreen::shownTitle() const { return header_->shownTitle(); }

// Eases out between the two angles, fast at first and slow at the end. From 0 to 10, half of the
// time gives 1 - 0.5³ = 0.875 of the way, or 8.75.
double ChallengeSpinScreen::displayedAngle() const {
    if (!spinning_) return currentAngle_;
    return startAngle_ + (endAngle_ - startAngle_) * live::easeOutCubic(spin_->progress());
}

// Does nothing during a spin or with fewer than two options. The winner follows from the seed and
// the option count alone; the angle is worked out from the winner, not the other way round.
void ChallengeSpinScreen::spinWheel() {
    const int n = int(wheel_.options.size());
    if (spinning_ || n < 2) return;
    pendingSeed_ = nextDrawSeed();
    pendingIndex_ = live::fairIndex(pendingSeed_, n);
    // Each spin starts from the angle where the last one stopped, so the wheel does not jump.
    startAngle_ = currentAngle_;
    endAngle_ = wheel::spinEndAngle(currentAngle_, pendingIndex_, n);
    spinning_ = true;
    selectedOption_.reset();
    selectedIndex_ = -1;
    result_->dismiss();
    statusText_ = QStringLiteral("Girando...");
    showParticles_ = false;
    burst_->setProgress(0);
    // The angles and spinning_ must be set before this, because refreshes caused by the animation
    // read them.
    spin_->start();
    particles_->start(kParticlesDelayMs, [this] {
        showParticles_ = true;
        burst_->start();
    });
    refresh();
}

void ChallengeSpinScreen::finishSpin() {
    if (spinning_) spin_->finish();
}

// Clearing spinning_ makes a second call return at once, so a spin is logged a single time. A
// screen that has left the stack neither logs nor presents a result.
void ChallengeSpinScreen::completeSpin() {
    if (!spinning_ || hasLeftStack()) return;
    // displayedAngle switches to this value once spinning_ is false. It equals the end of the
    // eased path, so the wheel stays put.
    currentAngle_ = endAngle_;
    spinning_ = false;
    showParticles_ = false;
    const QString option = wheel_.options.value(pendingIndex_);
    statusText_ = QStringLiteral("🎉 Resultado: ") + option;
    selectedOption_ = option;
    selectedIndex_ = pendingIndex_;
    // The seed and the option count are logged with the result, since fairIndex picked the winner
    // from those two.
    logDraw({toolName(), wheel_.id, wheel_.name, services().clock->now(), pendingSeed_, int(wheel_.options.size()),
             option});
    // Removing one of two options would leave a wheel that spinWheel refuses to turn.
    result_->setSecondaryEnabled(wheel_.options.size() > 2);
    result_->present(option);
    refresh();
}

// The panel closes first and the spin follows after the delay. spinWheel checks its conditions
// again at that point.
void ChallengeSpinScreen::spinAgainFromOverlay() {
    closeResult();
    spinAgain_->start(kSpinAgainDelayMs, [this] { spinWheel(); });
}

// Only selectedOption_ is cleared. selectedIndex_ and the status line keep the last winner, so the
// result stays readable under the wheel.
void ChallengeSpinScreen::closeResult() {
    selectedOption_.reset();
    result_->dismiss();
    refresh();
}

// The store is written before the screen changes, so a failed write leaves the wheel as it was.
// With options A, B, C and index 1, the stored list becomes A, C.
void ChallengeSpinScreen::removeWinnerFromWheel() {
    if (selectedIndex_ < 0 || selectedIndex_ >= wheel_.options.size()) return;
    if (wheel_.options.size() <= 2) {
        showMessage(QStringLiteral("La ruleta necesita al menos 2 opciones."));
        return;
    }
    const ChallengeWheelModel before = wheel_;
    QStringList options = wheel_.options;
    const QString removed = options.takeAt(selectedIndex_);
    const ChallengeWheelModel after = wheel_.copyWith(services().clock->now(), std::nullopt, options);
    const live::StoreStatus status = ChallengeWheelStorageService().updateWheel(after);
    // An update does not add a wheel, so one that was never stored has to be saved before options
    // can be removed.
    if (status == live::StoreStatus::notFound) {
        showMessage(QStringLiteral("Guarda la ruleta para poder quitar opciones."));
        return;
    }
    if (status != live::StoreStatus::ok) {
        showMessage(QStringLiteral("No se pudo guardar: no se pudo escribir en el almacenamiento."));
        return;
    }
    applyWheel(after);
    closeResult();
    // The message's undo action can outlive the screen. The store is restored even then, and only
    // the screen's own update is skipped.
    QPointer<ChallengeSpinScreen> self(this);
    showMessage(QStringLiteral("«%1» se quitó de la ruleta.").arg(removed), QStringLiteral("Deshacer"), [self, before] {
        // The whole earlier wheel is written back, which returns the option to its old position;
        // only updatedAt is new.
        const ChallengeWheelModel restored = before.copyWith(services().clock->now());
        const live::StoreStatus undone = ChallengeWheelStorageService().updateWheel(restored);
        if (!self) return;
        if (undone != live::StoreStatus::ok) {
            self->showMessage(QStringLiteral("No se pudo deshacer."));
            return;
        }
        self->applyWheel(restored);
    });
}

void ChallengeSpinScreen::applyWheel(const ChallengeWheelModel& wheel) {
    wheel_ = wheel;
    // The index pointed into the previous option list and could name another option in the new
    // one.
    selectedIndex_ = -1;
    stage_->scene().setOptions(wheel_.options);
    refresh();
    // Emitted last, so receivers find the screen already showing the new wheel.
    emit wheelChanged(wheel_);
}

void ChallengeSpinScreen::refresh() {
    // Starts from the stage's present frame, so fields not set here keep their values.
    WheelScenePainter::Frame frame = stage_->frame();
    frame.angle = displayedAngle();
    frame.spinning = spinning_;
    frame.burst = showParticles_ || burst_->isRunning() ? burst_->progress() : 0.0;
    frame.capture = keyColour() != live::KeyColour::none;
    // A burst at 1.0 has run out, but showParticles_ can stay true until the spin ends. Zero, the
    // value for no burst, keeps its last state from being drawn for the rest of the spin.
    if (frame.burst >= 1.0) frame.burst = 0.0;
    stage_->setFrame(frame);
    preview_->setText(statusText_);
    spinButton_->setEnabled(!spinning_);
    spinButton_->setText(spinning_ ? QStringLiteral("Girando...") : QStringLiteral("Girar Ruleta"));
}

// With a result showing, the same action closes it and spins again after the short delay.
void ChallengeSpinScreen::primaryAction() {
    if (result_->isPresented()) spinAgainFromOverlay();
    else spinWheel();
}

// Ignored during a spin. The wheel keeps its angle and options; only the result and the status
// line go back.
void ChallengeSpinScreen::resetAction() {
    if (spinning_) return;
    closeResult();
    statusText_ = kIdleStatus;
    refresh();
}

// The return value tells the caller whether there was a result to close.
bool ChallengeSpinScreen::dismissOverlay() {
    if (!result_->isPresented()) return false;
    closeResult();
    return true;
}

// Both animations and both delayed steps are halted before the base class leaves, so that no
// delayed spin or burst starts on a screen that is gone.
void ChallengeSpinScreen::leaveStack() {
    spin_->stop();
    burst_->stop();
    spinAgain_->cancel();
    particles_->cancel();
    LivePlayScreen::leaveStack();
}

}  // namespace vorela
