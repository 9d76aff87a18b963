/*
 * Runs a raffle draw on screen and paints the moving machine and the counts beside it. The session
 * holds the state of the draw; after a change to it, refresh() copies that state to the machine,
 * the counts, the board and the main button. A draw has two halves: a begin call that shows the
 * machine drawing, then a delayed callback that picks an index from a fresh seed, completes the
 * step, logs it and refreshes again. Whatever abandons a draw has to cancel the pending step
 * first, or its callback would still act on the session. Between refreshes the machine view
 * repaints from its own clocks.
 */
#include "modules/raffle/screens/raffle_draw_screen.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/button_pictures.h"
#include "modules/live_kit/widgets/live_header.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "modules/raffle/screens/raffle_board_view.h"
#include "ui/decor/fading_brand_text.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

// The drum clock is not connected to a repaint here: paintEvent() reads its value whenever the
// view is painted. The glow and exit animations ask for repaints as their progress changes.
RaffleMachineView::RaffleMachineView(QWidget* parent)
    : QWidget(parent),
      drum_(new paint::AnimationClock(1250, paint::AnimationClock::Mode::Repeat, this)),
      cage_(new paint::AnimationClock(cage::kPeriodMs, paint::AnimationClock::Mode::Repeat, this)),
      glow_(new live::OneShotAnimation(350, live::Ease::linear, this)),
      exit_(new live::OneShotAnimation(760, live::Ease::linear, this)) {
    // The view reaches over its neighbours by the glow margin, among them the header, which is
    // created earlier and so lies beneath it. Without this attribute it would take the clicks
    // meant for them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    drum_->attachTo(this);
    cage_->attachTo(this);
    connect(cage_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
    connect(glow_, &live::OneShotAnimation::changed, this, qOverload<>(&QWidget::update));
    connect(exit_, &live::OneShotAnimation::changed, this, qOverload<>(&QWidget::update));
    // Both transitions start out finished. With no draw running, paintEvent() turns a progress of
    // 1 into a glow of 0, so the machine opens idle instead of fading.
    glow_->setProgress(1);
    exit_->setProgress(1);
}

// A 300 by 390 machine at (50, 100) gives a view of 540 by 630 at (-70, -20). machineGeometry()
// takes the same margin off again, so the two must change together.
void RaffleMachineView::setMachineGeometry(const QRect& machine) {
    setGeometry(machine.adjusted(-kGlowMargin, -kGlowMargin, kGlowMargin, kGlowMargin));
}

QRect RaffleMachineView::machineGeometry() const {
    return geometry().adjusted(kGlowMargin, kGlowMargin, -kGlowMargin, -kGlowMargin);
}

// Starts a transition only on a real change, so repeated refreshes with the same state do not
// restart it. The glow runs both when drawing begins and when it ends; the exit ball runs only
// when a name appears or is replaced, not when it is cleared.
void RaffleMachineView::setState(int participants, bool drawing, const std::optional<QString>& selectedName) {
    painter_.setMotionCount(participants);
    frame_.participants = participants;
    if (drawing != frame_.drawing) {
        frame_.drawing = drawing;
        glow_->start();
    }
    if (selectedName != frame_.selectedName) {
        frame_.selectedName = selectedName;
        if (selectedName) exit_->start();
    }
    update();
}

void RaffleMachineView::setCapture(bool capture) {
    frame_.capture = capture;
    update();
}

void RaffleMachineView::freeze(double drum, double cageClock) {
    drum_->setClockValue(drum);
    cage_->setClockValue(cageClock);
    glow_->setProgress(1);
    exit_->setProgress(1);
    update();
}

// Paints from a copy of frame_, filling in the clock and transition values of this moment, so
// frame_ keeps only what the setters stored.
void RaffleMachineView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    RaffleMachinePainter::Frame f = frame_;
    f.drumClock = drum_->value();
    f.cageClock = cage_->value();
    const double t = glow_->progress();
    // The animation's progress rises in both directions and the drawing flag decides what it
    // means: at 0.25 the glow is 0.25 when a draw has begun and 0.75 when one has ended.
    f.glow = frame_.drawing ? t : 1 - t;
    f.lever = f.glow;
    f.exit = exit_->progress();
    painter_.paint(p, QRectF(rect()).adjusted(kGlowMargin, kGlowMargin, -kGlowMargin, -kGlowMargin), f);
}

RaffleStatsRow::RaffleStatsRow(QWidget* parent) : QWidget(parent) { setFixedHeight(64); }

void RaffleStatsRow::setCounts(int active, int eliminated) {
    if (active == active_ && eliminated == eliminated_) return;
    active_ = active;
    eliminated_ = eliminated;
    update();
}

void RaffleStatsRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = paint::spriteDpr(p);
    // The pills' shapes are kept as a picture; the counts are written over
    // it. The row's corner may fall inside a device pixel (an odd position
    // at ratio 1.5): the picture keeps that fraction, so it is copied onto
    // whole pixels and looks as painted in place.
    const QPointF corner = p.deviceTransform().map(QPointF(0, 0));
    // Rounding down keeps the phase from 0 up to, but not including, 1, for negative positions
    // too. At ratio 1.5 a row starting at x = 7 lands on 10.5, which gives whole 10 and phase 0.5.
    const QPoint whole(int(std::floor(corner.x())), int(std::floor(corner.y())));
    const QPointF phase = corner - QPointF(whole);
    // The extra pixel each way makes room for the phase shift: a row of 200 by 64 at ratio 1.5
    // needs 301 by 97 pixels.
    const QSize pixels = (QSizeF(size()) * dpr).toSize() + QSize(1, 1);
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr || picture_.size() != pixels || phase_ != phase) {
        picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(dpr);
        picture_.fill(Qt::transparent);
        phase_ = phase;
        QPainter pp(&picture_);
        // The phase is in device pixels while this painter works in logical units, so 0.5 at ratio
        // 1.5 becomes a shift of a third.
        pp.translate(phase / dpr);
        paintParts(pp, true, false);
    }
    paint::blitImage(p, p.deviceTransform().inverted().map(QPointF(whole)), picture_);
    // The words are written on each repaint and stay out of the picture, so a new count does not
    // force the shapes to be made again.
    paintParts(p, false, true);
}

void RaffleStatsRow::paintPills(QPainter& p) const {
    paintParts(p, true, true);
}

// Paints the shapes, the words or both, so the kept picture and the direct painting share one
// geometry. A row 370 wide gives two pills of 180, the second starting at 190.
void RaffleStatsRow::paintParts(QPainter& p, bool shapes, bool labels) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double gap = 10, w = (width() - gap) / 2;
    const struct {
        QString label;
        int value;
        QRgb colour;
    } pills[2] = {{QStringLiteral("Activos"), active_, palette::cyan},
                  {QStringLiteral("Eliminados"), eliminated_, palette::brandPink}};
    for (int i = 0; i < 2; ++i) {
        const QRectF box(i * (w + gap), 0, w, height());
        if (shapes) {
            QPainterPath path;
            path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
            p.fillPath(path, palette::color(palette::surfaceNavy, 0.82));
            p.setPen(QPen(palette::color(pills[i].colour, 0.35), 1.2));
            p.drawPath(path);
        }
        if (!labels) continue;
        p.setFont(robotoFont(12, QFont::Bold));
        p.setPen(palette::color(palette::lavender));
        // In the row's 64 pixels the label is centred between 8 and 32 and the number between 24
        // and 58. The two boxes overlap by 8, which pulls the lines together.
        p.drawText(box.adjusted(0, 8, 0, -box.height() / 2), Qt::AlignCenter, pills[i].label);
        p.setFont(robotoFont(22, QFont::Black));
        p.setPen(palette::color(pills[i].colour));
        p.drawText(box.adjusted(0, box.height() / 2 - 8, 0, -6), Qt::AlignCenter, QString::number(pills[i].value));
    }
    p.restore();
}

// The session must be built from raffle_, not from the parameter, which has already been moved
// from. That relies on raffle_ being declared before session_.
RaffleDrawScreen::RaffleDrawScreen(RaffleModel raffle, QWidget* parent)
    : LivePlayScreen(Scenery::neon, QStringLiteral("sortear"), QStringLiteral("reiniciar"), parent),
      raffle_(std::move(raffle)),
      session_(raffle_.participants),
      step_(new live::PendingStep(this)) {
    header_ = new live::LiveHeader(raffle_.name, 18, this);
    header_->setTitleFallback(QStringLiteral("Rifa"));
    header_->addAction(captureActions());
    brand_ = new FadingBrandText(this);
    machine_ = new RaffleMachineView(this);
    stats_ = new RaffleStatsRow(this);
    mainButton_ = new FilledButton(QString(), this);
    mainButton_->setMinimumHeight(52);
    // Clicking or tabbing does not give the button focus, so it does not catch the Space key
    // itself.
    mainButton_->setFocusPolicy(Qt::NoFocus);
    connect(mainButton_, &QPushButton::clicked, this, &RaffleDrawScreen::handleMainButton);
    // It repaints with the scenery moving behind it; kept as a picture, each
    // repaint is a copy.
    (new live::ButtonPictures(this))->watch(mainButton_);
    board_ = new RaffleBoardView;
    boardScroll_ = makeTransparentScrollArea(board_, this);
    winner_ = new live::ResultPanel({QStringLiteral("GANADOR"), 24, 2.0, 30, QStringLiteral("Reiniciar Rifa"),
                                     QStringLiteral(":/assets/icons/rifa.png"), QString(), QStringLiteral("Cerrar")},
                                    this);
    connect(winner_, &live::ResultPanel::primaryClicked, this, &RaffleDrawScreen::resetRaffle);
    connect(winner_, &live::ResultPanel::closeClicked, this, &RaffleDrawScreen::closeWinner);
    connect(this, &LivePlayScreen::keyColourChanged, machine_,
            [this](live::KeyColour colour) { machine_->setCapture(colour != live::KeyColour::none); });
    // The signal reports only later changes, so the key colour already in force is applied once by
    // hand.
    machine_->setCapture(keyColour() != live::KeyColour::none);
    refresh();
}

QString RaffleDrawScreen::shownTitle() const { return header_->shownTitle(); }

// Serves both the button and primaryAction(). Disabling the button stops only its clicks, so
// during a draw a key action can still arrive here, and session_.nextStep() decides what happens.
void RaffleDrawScreen::handleMainButton() {
    if (session_.phase() == RafflePhase::finished) resetRaffle();
    else runNextStep();
}

void RaffleDrawScreen::runNextStep() {
    switch (session_.nextStep()) {
    case RaffleDrawSession::Step::none: return;
    case RaffleDrawSession::Step::tooFew:
        showMessage(QStringLiteral("La rifa necesita al menos 2 participantes."));
        return;
    case RaffleDrawSession::Step::finalDraw: runFinalDraw(); return;
    case RaffleDrawSession::Step::elimination: runElimination(); return;
    }
}

// Shows the machine drawing for kEliminationMs before anyone is picked; the callback then chooses
// from the participants active at that moment.
void RaffleDrawScreen::runElimination() {
    session_.beginElimination();
    refresh();
    step_->start(kEliminationMs, [this] {
        const int entrants = int(session_.activeParticipants().size());
        const quint64 seed = nextDrawSeed();
        const int index = live::fairIndex(seed, entrants);
        // The name has to be read before completeElimination(), after which the index no longer
        // has to point at the same participant.
        const QString name = session_.activeParticipants().value(index);
        session_.completeElimination(index);
        // The seed and the number of entrants are logged together because they are the two inputs
        // of fairIndex() that gave this result.
        logDraw({toolName(), raffle_.id, raffle_.name, services().clock->now(), seed, entrants,
                 QStringLiteral("Eliminado: ") + name});
        refresh();
    });
}

// Works like runElimination(), but always draws between two entrants, and reads the name from the
// session after completion, since the winner is only set then.
void RaffleDrawScreen::runFinalDraw() {
    session_.beginFinalDraw();
    refresh();
    step_->start(kFinalDrawMs, [this] {
        const quint64 seed = nextDrawSeed();
        const int index = live::fairIndex(seed, 2);
        session_.completeFinalDraw(index);
        const QString winner = session_.winner().value_or(QString());
        logDraw({toolName(), raffle_.id, raffle_.name, services().clock->now(), seed, 2,
                 QStringLiteral("Ganador: ") + winner});
        refresh();
        winner_->present(winner);
    });
}

// The pending step is cancelled before the reset; otherwise its callback could complete the old
// draw on the fresh session.
void RaffleDrawScreen::resetRaffle() {
    step_->cancel();
    session_.reset();
    winner_->dismiss();
    refresh();
}

void RaffleDrawScreen::closeWinner() {
    session_.closeWinner();
    winner_->dismiss();
    refresh();
}

// Unlike resetRaffle(), which also abandons a running draw, this does nothing while one is under
// way.
void RaffleDrawScreen::resetAction() {
    if (!session_.isDrawing()) resetRaffle();
}

// The result tells the caller whether a panel was closed by this call; false means there was none
// to close.
bool RaffleDrawScreen::dismissOverlay() {
    if (!winner_->isPresented()) return false;
    closeWinner();
    return true;
}

void RaffleDrawScreen::refresh() {
    // The last eliminated name goes before the winner, so the winner's ball appears only once the
    // session no longer reports a last elimination.
    const std::optional<QString> selected = session_.lastEliminated() ? session_.lastEliminated() : session_.winner();
    machine_->setState(int(session_.activeParticipants().size()), session_.isDrawing(), selected);
    stats_->setCounts(int(session_.activeParticipants().size()), int(session_.eliminated().size()));
    board_->setBoard(session_.activeParticipants(), session_.eliminated(), session_.isFinalRound());
    mainButton_->setText(session_.mainButtonText());
    mainButton_->setIcon(materialIcon(session_.mainButtonGlyph(), Qt::white, 22));
    mainButton_->setEnabled(!session_.isDrawing());
}

void RaffleDrawScreen::resizeEvent(QResizeEvent* event) {
    LivePlayScreen::resizeEvent(event);
    applyLayout();
}

// The hint line is pinned to the bottom and the header and brand to the top; the rest shares the
// height between them, as two columns from a width of 900 and as one stack below that.
void RaffleDrawScreen::applyLayout() {
    const int W = width(), H = height();
    wide_ = W >= 900;
    header_->setGeometry(0, 0, W, header_->height());
    const QSize brand = brand_->sizeHint();
    brand_->setGeometry((W - brand.width()) / 2, header_->height(), brand.width(), brand.height());
    const int top = header_->height() + brand.height() + 8;
    const int hint = 24;
    hintLine()->setGeometry(0, H - hint - 4, W, hint);
    const int bottom = H - hint - 10;
    const int available = bottom - top;
    const int statsH = stats_->height(), buttonH = 52, gap = 12;
    if (wide_) {
        const int left = 20;
        // A width of 1200 gives a column of 516, while 900 would give 387 and is raised to 410,
        // leaving the board 426.
        const int columnW = std::clamp(int(0.43 * W), 410, 560);
        const int machineH = std::clamp(int(0.48 * available), 270, 350);
        const int machineW = int(0.77 * machineH);
        const int machineArea = available - statsH - buttonH - 2 * gap;
        // The machine is centred in the height left above the counts. If that is short its height
        // shrinks, though not below 120, while its width stays as computed.
        machine_->setMachineGeometry(QRect(left + (columnW - machineW) / 2, top + qMax(0, (machineArea - machineH) / 2),
                                           machineW, qMin(machineH, qMax(120, machineArea))));
        stats_->setGeometry(left, bottom - buttonH - gap - statsH, columnW, statsH);
        mainButton_->setGeometry(left, bottom - buttonH, columnW, buttonH);
        const int boardLeft = left + columnW + 24;
        boardScroll_->setGeometry(boardLeft, top, W - boardLeft - 20, available);
    } else {
        const int side = 16;
        const int contentW = W - 2 * side;
        const int minBoard = 110;
        // The machine takes what remains after the counts, the button, three gaps and a board of
        // 110. With 500 available it gets 238 and the board exactly 110; with less than 422 the
        // machine stays at 160 and the board gives way, down to 0.
        int machineH = qMin(430, available - statsH - buttonH - minBoard - 3 * gap);
        machineH = qMax(160, machineH);
        const int machineW = qMin(contentW, int(machineH * 330.0 / 430.0));
        machine_->setMachineGeometry(QRect((W - machineW) / 2, top, machineW, machineH));
        const int statsTop = top + machineH + gap;
        stats_->setGeometry(side, statsTop, contentW, statsH);
        mainButton_->setGeometry(side, bottom - buttonH, contentW, buttonH);
        const int boardTop = statsTop + statsH + gap;
        boardScroll_->setGeometry(side, boardTop, contentW, qMax(0, bottom - buttonH - gap - boardTop));
    }
}

// Cancelling keeps a draw's callback from firing, logging a result and presenting a winner after
// the screen has left the stack.
void RaffleDrawScreen::leaveStack() {
    step_->cancel();
    LivePlayScreen::leaveStack();
}

}  // namespace vorela
