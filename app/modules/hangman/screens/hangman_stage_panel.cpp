/*
 * Draws and animates the hangman stage in one custom-painted widget. The public calls only store
 * state and start runs; a change in a run's or clock's value schedules a repaint, and the paint
 * methods work out the picture from the current values. A frame has two passes, paintScene() and
 * then paintWords(), which share the same shake so that they move as one. Dragging writes
 * dragOffset_, and releasing lets spring_ bring it back to zero; figureFrame() passes it on to the
 * figure painter. The button is a child widget, so placeButton() has to follow the banner's
 * scaling separately.
 */
#include "modules/hangman/screens/hangman_stage_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/text_block.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/pooled_paint.h"

namespace vorela {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadius = 26;
constexpr double kMaxDragX = 58;
constexpr double kMaxDragY = 50;

QVariantAnimation* makeRun(QObject* parent, int ms, QEasingCurve::Type curve, double from = 0, double to = 1) {
    auto* run = new QVariantAnimation(parent);
    run->setDuration(ms);
    run->setEasingCurve(curve);
    run->setStartValue(from);
    run->setEndValue(to);
    return run;
}

double valueOf(const QVariantAnimation* run) { return run->currentValue().toDouble(); }

// start() does nothing on an animation that is already running, so the stop() is what makes a
// repeated effect begin again from zero.
void restart(QVariantAnimation* run) {
    run->stop();
    run->start();
}

// Runs a one-shot to its end at once (its value becomes the end value).
void finishRun(QVariantAnimation* run) {
    run->stop();
    run->setCurrentTime(run->duration());
}

}  // namespace

HangmanStagePanel::HangmanStagePanel(QWidget* parent)
    : QWidget(parent),
      idle_(new paint::AnimationClock(2600, paint::AnimationClock::Mode::PingPong, this)),
      panic_(new paint::AnimationClock(620, paint::AnimationClock::Mode::PingPong, this)),
      life_(new paint::AnimationClock(9000, paint::AnimationClock::Mode::Repeat, this)),
      stage_(makeRun(this, kStageMs, QEasingCurve::OutBack)),
      wrong_(makeRun(this, 460, QEasingCurve::Linear)),
      correct_(makeRun(this, 520, QEasingCurve::Linear)),
      hint_(makeRun(this, 900, QEasingCurve::Linear)),
      feedback_(makeRun(this, kFeedbackMs, QEasingCurve::OutCubic)),
      banner_(makeRun(this, kBannerMs, QEasingCurve::OutBack, 0.86, 1.0)),
      touch_(makeRun(this, 620, QEasingCurve::Linear)),
      spring_(makeRun(this, 640, QEasingCurve::OutElastic)),
      newWord_(new FilledButton(QStringLiteral("Nueva palabra"), this)) {
    setObjectName(QStringLiteral("hangmanStage"));
    setMinimumSize(220, 160);
    setCursor(Qt::OpenHandCursor);
    idle_->attachTo(this);
    life_->attachTo(this);
    // makeRun() left this run ending at 1, which would show the first stage of the figure. With
    // both ends at 0, finishing it below gives an empty stage.
    stage_->setStartValue(0.0);
    stage_->setEndValue(0.0);
    // A finished run sits at 1, which the paint code reads as "effect over", so nothing flashes on
    // first show. Finishing comes before connecting, so these jumps ask for no repaint.
    for (QVariantAnimation* run : {wrong_, correct_, hint_, feedback_, banner_, touch_}) {
        finishRun(run);
        connect(run, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    finishRun(stage_);
    connect(stage_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // OutElastic overshoots 1, which turns the factor negative and swings the figure past its rest
    // point: at 1.2 the offset is -0.2 times dragStart_. At the end value 1 the offset is exactly
    // zero.
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        dragOffset_ = dragStart_ * (1.0 - v.toDouble());
        update();
    });
    // The painter's scale does not reach a child widget, so the button is moved again at each step
    // of the banner's growth.
    connect(banner_, &QVariantAnimation::valueChanged, this, &HangmanStagePanel::placeButton);
    for (paint::AnimationClock* clock : {idle_, panic_, life_})
        connect(clock, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
    newWord_->hide();
    connect(newWord_, &QPushButton::clicked, this, &HangmanStagePanel::newWordRequested);
}

// The run starts from the value now on screen, not from the old target, so a guess made mid-run
// causes no jump. Calling again with the same n leaves a settled figure alone, but mid-run it
// starts a fresh run from the point reached.
void HangmanStagePanel::setWrongGuesses(int n, bool lost) {
    const double from = valueOf(stage_);
    if (n != wrongGuesses_ || from != n) {
        stage_->stop();
        stage_->setStartValue(from);
        stage_->setEndValue(double(n));
        stage_->start();
    }
    wrongGuesses_ = n;
    lost_ = lost;
    syncPanic();
    update();
}

// A clock that is running or frozen is left as it is while the game stays lost. Otherwise it goes
// back to 0 and is unfrozen, so that the next loss passes the isFrozen() test and can start it.
void HangmanStagePanel::syncPanic() {
    if (lost_ && !panic_->isRunning() && !panic_->isFrozen()) {
        panic_->start();
    } else if (!lost_) {
        panic_->stop();
        panic_->setClockValue(0);
        panic_->unfreeze();
    }
}

void HangmanStagePanel::playWrong() { restart(wrong_); }
void HangmanStagePanel::playCorrect() { restart(correct_); }
void HangmanStagePanel::playHint() { restart(hint_); }

void HangmanStagePanel::replayFeedback(HangmanGame::Verdict verdict) {
    verdict_ = verdict;
    restart(feedback_);
}

void HangmanStagePanel::showResult(bool over, bool won, const QString& word) {
    const bool wasShown = bannerShown_;
    bannerShown_ = over;
    won_ = won;
    word_ = word;
    // The banner pops in only when it goes from hidden to shown. Further calls with over still
    // true just refresh the word and the outcome.
    if (over && !wasShown) restart(banner_);
    newWord_->setVisible(over);
    placeButton();
    update();
}

void HangmanStagePanel::freeze(double life, double idle, double feedback) {
    for (QVariantAnimation* run : {stage_, wrong_, correct_, hint_, banner_, touch_, spring_}) finishRun(run);
    feedback_->stop();
    // The fraction is of time, not of the eased value: 0.5 stops at 260 ms of 520, where OutCubic
    // has already reached 0.875. The default of 1.0 lands on the end, where the flash has no
    // strength.
    feedback_->setCurrentTime(int(std::clamp(feedback, 0.0, 1.0) * kFeedbackMs));
    life_->setClockValue(life);
    idle_->setClockValue(idle);
    // This shows only on a lost game: at 0.3 the sideways term sin(3π) is 0 and the vertical one
    // cos(2.1π) about 0.95, so the figure is held upright and some 6.7 pixels low.
    panic_->setClockValue(0.3);
    // Finishing spring_ clears the offset only if its value changes. A drag in progress, with the
    // spring already at its end, needs this reset.
    dragOffset_ = {};
    placeButton();
    update();
}

// Only the values the figure painter needs go in here. The idle sway, the panic and the wrong and
// correct reactions are applied by paintScene() as a transform of the whole figure.
HangmanFigureFrame HangmanStagePanel::figureFrame() const {
    HangmanFigureFrame frame;
    frame.stage = valueOf(stage_);
    frame.lost = lost_;
    frame.life = life_->value();
    frame.touchClock = valueOf(touch_);
    frame.dragOffset = dragOffset_;
    return frame;
}

// The box takes the full height and is at most 1.34 times as wide, centred: a stage of 800 by 400
// gives a width of 536 starting at x = 132.
QRectF HangmanStagePanel::figureBox(const QSizeF& size) const {
    const double h = size.height();
    const double w = std::min(size.width(), 1.34 * h);
    return {(size.width() - w) / 2, 0, w, h};
}

QRectF HangmanStagePanel::bannerBox(const QSizeF& size) const {
    const double w = std::min(size.width() - 40, 380.0);
    const double h = 168;
    return {(size.width() - w) / 2, (size.height() - h) / 2, w, h};
}

// Repeats paintBanner()'s scaling about the box centre, so the two must change together. The
// button's centre rests 42 pixels below the box centre; at scale 0.86 it is about 36 below. Only
// the position scales, the button keeps its size.
void HangmanStagePanel::placeButton() {
    const QRectF box = bannerBox(QSizeF(size()));
    const double scale = valueOf(banner_);
    const QSize hint(std::min(220, int(box.width()) - 40), 44);
    const QPointF centre(box.center().x(), box.bottom() - 20 - hint.height() / 2.0);
    const QPointF scaled = box.center() + (centre - box.center()) * scale;
    newWord_->setGeometry(QRect(QPoint(int(scaled.x() - hint.width() / 2.0), int(scaled.y() - hint.height() / 2.0)), hint));
}

void HangmanStagePanel::resizeEvent(QResizeEvent*) { placeButton(); }

void HangmanStagePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSizeF area(size());
    // The frame is shared out in bands of rows, each painting all of it
    // within its rows, except while the hint's burst shows: its light is
    // a cache made per radius, which only one thread may fill.
    const double burst = valueOf(hint_);
    const paint::PoolSplit split = burst > 0 && burst < 1 ? paint::PoolSplit::whole : paint::PoolSplit::rows;
    // A run may work out its value when first asked: asked here first, the
    // bands then only read it.
    for (const QVariantAnimation* run : {stage_, wrong_, correct_, hint_, feedback_, banner_, touch_, spring_})
        run->currentValue();
    // When the pool call returns false, the same two passes run here on the calling thread.
    if (!paint::paintOnPoolThread(
            p, area, [&](QPainter& lp) { paintScene(lp, area); }, [&](QPainter& lp) { paintWords(lp, area); },
            split, &bands_))
        paintFrame(p, area);
}

// The burst grows with v while its strength f falls, and it draws nothing at either end of the
// run. paintEvent() uses the same open range to choose its split, so keep both tests alike.
void HangmanStagePanel::paintBurst(QPainter& p, const QSizeF& size) {
    const double v = valueOf(hint_);
    if (v <= 0 || v >= 1) return;
    const double f = 1 - v;
    const QPointF c(size.width() / 2, 0.48 * size.height());
    const QGradientStops glow{{0.0, palette::color(palette::brandPink, 0.22 * f)},
                              {0.5, palette::color(palette::cyan, 0.1 * f)},
                              {1.0, palette::color(palette::cyan, 0.0)}};
    lights_.drawCircle(p, c, 0.48 * size.width() * v, glow, 1.0, true);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    // Eighteen dots stand 20 degrees apart, and i % 3 spreads them over three rings. Halfway
    // through the run the base distance is 57, which puts the rings at about 43, 50 and 56 pixels.
    for (int i = 0; i < 18; ++i) {
        const double angle = i * kPi / 9;
        const double dist = (0.75 + 0.12 * (i % 3)) * (22 + 70 * v);
        p.setBrush(palette::color(i % 2 == 0 ? palette::brandPink : palette::cyan, 0.52 * f));
        p.drawEllipse(c + QPointF(std::cos(angle), std::sin(angle)) * dist, 2.5 + 2.2 * f, 2.5 + 2.2 * f);
    }
    p.restore();
}

// A half sine over the run: nothing at both ends, full in the middle. OutCubic rushes to that
// middle, so the peak comes after about 107 of the 520 ms and the rest is a slow fade.
double HangmanStagePanel::feedbackStrength() const {
    if (verdict_ == HangmanGame::Verdict::none) return 0;
    const double b = std::clamp(std::sin(kPi * valueOf(feedback_)), 0.0, 1.0);
    // In floating point sin(π) is tiny but not zero; the cut-off turns it into an exact 0, which
    // the callers compare against.
    return b <= 0.001 ? 0.0 : b;
}

QColor HangmanStagePanel::feedbackColour() const {
    return palette::color(verdict_ == HangmanGame::Verdict::correct ? palette::cyan : palette::brightRed);
}

void HangmanStagePanel::paintFeedbackTint(QPainter& p, const QSizeF& size) {
    const double b = feedbackStrength();
    if (b == 0) return;
    QPainterPath panel;
    panel.addRoundedRect(QRectF(QPointF(0, 0), size), kRadius, kRadius);
    QColor tint = feedbackColour();
    tint.setAlphaF(float((verdict_ == HangmanGame::Verdict::correct ? 0.05 : 0.1) * b));
    p.fillPath(panel, tint);
}

void HangmanStagePanel::paintFeedbackWord(QPainter& p, const QSizeF& size) {
    const double b = feedbackStrength();
    if (b == 0) return;
    const double v = valueOf(feedback_);
    const bool correct = verdict_ == HangmanGame::Verdict::correct;
    const QColor colour = feedbackColour();
    const QString word = correct ? QStringLiteral("¡BIEN!") : QStringLiteral("FALLÓ");
    QFont font = robotoFont(34, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.4);
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(word), metrics.height());
    const QPointF centre(size.width() / 2, size.height() / 2);
    p.save();
    p.translate(centre);
    // The word grows from 0.82 to 1.10 of its size during the run, about the panel's centre,
    // because the origin was moved there first.
    p.scale(0.82 + 0.28 * v, 0.82 + 0.28 * v);
    glows_.drawRoundedRectGlow(p, QRectF(-text.width() / 2, -text.height() / 4, text.width(), text.height() / 2), 8,
                               colour, 22, 0, 0.5 * b);
    p.setFont(font);
    QColor ink = colour;
    ink.setAlphaF(float(0.82 * b));
    p.setPen(ink);
    // The rectangle is twice the text's size and centred on the origin, which centres the word and
    // leaves room so that drawText() does not clip it.
    p.drawText(QRectF(-text.width(), -text.height(), 2 * text.width(), 2 * text.height()), Qt::AlignCenter, word);
    p.restore();
}

void HangmanStagePanel::paintBanner(QPainter& p, const QSizeF& size) {
    if (!bannerShown_) return;
    QPainterPath panel;
    panel.addRoundedRect(QRectF(QPointF(0, 0), size), kRadius, kRadius);
    p.fillPath(panel, QColor(0, 0, 0, won_ ? 107 : 148));
    const QRectF box = bannerBox(size);
    const double scale = valueOf(banner_);
    const QColor colour = palette::color(won_ ? palette::cyan : palette::brightRed);
    p.save();
    // Moving to the centre, scaling and moving back makes the box grow about its own centre;
    // without the two moves it would grow from the panel's top left corner.
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-box.center());
    glows_.drawRoundedRectGlow(p, box, 24, colour, 26, 0, 0.35);
    p.setBrush(palette::color(palette::night, 0.94));
    p.setPen(QPen(palette::color(won_ ? palette::cyan : palette::brightRed, 0.8), 1.6));
    p.drawRoundedRect(box, 24, 24);
    const QString title = won_ ? QStringLiteral("¡GANARON!") : QStringLiteral("PERDIERON");
    QFont titleFont = robotoFont(26, QFont::Black);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    const QRectF titleRect(box.left(), box.top() + 16, box.width(), 36);
    glows_.drawRoundedRectGlow(p, titleRect.adjusted(box.width() * 0.3, 10, -box.width() * 0.3, -10), 8, colour, 20, 0, 0.45);
    p.setFont(titleFont);
    p.setPen(colour);
    p.drawText(titleRect, Qt::AlignCenter, title);
    const QString answer = QStringLiteral("Palabra: ") + word_;
    QFont answerFont = robotoFont(18, QFont::Black);
    const QFontMetricsF metrics(answerFont);
    // A long answer shrinks in proportion to the room. In a box 380 wide there are 356 pixels, so
    // text 534 wide gets size 12; text 712 wide would get 9 and is kept at 10.
    if (metrics.horizontalAdvance(answer) > box.width() - 24)
        answerFont.setPixelSize(std::max(10, int(18 * (box.width() - 24) / metrics.horizontalAdvance(answer))));
    p.setFont(answerFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(box.left() + 12, box.top() + 56, box.width() - 24, 30), Qt::AlignCenter, answer);
    p.restore();
}

void HangmanStagePanel::paintFrame(QPainter& p, const QSizeF& size) {
    paintScene(p, size);
    paintWords(p, size);
}

// Four full swings that die away linearly, at most 7 pixels to a side: the first peak, at w =
// 1/16, is about 6.6. A finished run gives exactly 0.
double HangmanStagePanel::panelShake() const {
    const double w = valueOf(wrong_);
    return w < 1 ? std::sin(8 * kPi * w) * (1 - w) * 7 : 0.0;
}

void HangmanStagePanel::paintWords(QPainter& p, const QSizeF& size) {
    // The render hint and the shake are set again here because this pass may be given a different
    // painter from paintScene()'s.
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(panelShake(), 0);
    paintFeedbackWord(p, size);
    paintBanner(p, size);
    p.restore();
}

void HangmanStagePanel::paintScene(QPainter& p, const QSizeF& size) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = valueOf(wrong_);
    p.save();
    p.translate(panelShake(), 0);

    // The inset of 1 keeps the outline, which reaches 0.7 pixels past the rectangle, inside the
    // widget.
    const QRectF panel = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    p.setBrush(palette::color(palette::surfaceNavy, solid_ ? 1.0 : 0.62));
    p.setPen(QPen(palette::color(palette::cyan, 0.42), 1.4));
    p.drawRoundedRect(panel, kRadius, kRadius);

    // The figure, moved as a whole by the game's clocks.
    const QRectF box = figureBox(size);
    const double i = idle_->value();
    const double c = valueOf(correct_) < 1 ? valueOf(correct_) : 0.0;
    const double ww = w < 1 ? w : 0.0;
    // Sine and cosine of the same angle are a quarter turn apart, so the idle sway follows a small
    // ellipse instead of a straight line.
    const double sigma = std::sin(2 * kPi * i);
    const double kappa = std::cos(2 * kPi * i);
    const double figureShake = std::sin(8 * kPi * ww) * (1 - ww);
    const double joy = std::sin(kPi * c) * (1 - 0.2 * c);
    QPointF shift;
    double rotation = 0;
    double scale = 1;
    // A lost figure ignores the sway and the reactions and trembles on panic_ alone. Its two axes
    // run at different rates, so the motion does not follow one line.
    if (lost_) {
        const double a = std::sin(10 * kPi * panic_->value());
        const double b = std::cos(7 * kPi * panic_->value());
        shift = {10 * a, 7 * b};
        rotation = 0.11 * a;
        scale = 1 + 0.035 * std::abs(b);
    } else {
        shift = {2.2 * sigma + 8 * figureShake, 2 * kappa - 4 * joy};
        rotation = 0.012 * sigma + 0.035 * figureShake - 0.018 * joy;
        scale = 1 + 0.025 * joy;
    }
    p.save();
    // The clip is set before the figure's own transform, so it stays with the panel while the
    // figure moves inside it.
    p.setClipRect(panel);
    p.translate(shift);
    // Rotation and scale act about the box centre. The last translate then puts the origin at the
    // box's top left corner, since the figure painter receives only a size. rotate() takes
    // degrees, hence the conversion from radians.
    p.translate(box.center());
    p.rotate(rotation * 180 / kPi);
    p.scale(scale, scale);
    p.translate(-box.width() / 2, -box.height() / 2);
    figure_.paint(p, box.size(), figureFrame());
    p.restore();

    paintBurst(p, size);
    paintFeedbackTint(p, size);
    p.restore();
}

void HangmanStagePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Stopping the spring leaves dragOffset_ where it was, so a figure caught on its way back is
    // picked up from there.
    spring_->stop();
    restart(touch_);
    lastPointer_ = event->position();
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
}

void HangmanStagePanel::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPointF delta = event->position() - lastPointer_;
    lastPointer_ = event->position();
    // The limit applies to the running sum, not to the pointer's distance. After a pull of 100 to
    // the right the offset is 58, and moving 10 back brings it to 48 at once.
    dragOffset_ = QPointF(std::clamp(dragOffset_.x() + delta.x(), -kMaxDragX, kMaxDragX),
                          std::clamp(dragOffset_.y() + delta.y(), -kMaxDragY, kMaxDragY));
    update();
}

void HangmanStagePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    // This must come before the restart: the spring's first value is 0, which makes its handler
    // set dragOffset_ to dragStart_, and an old start would make the figure jump.
    dragStart_ = dragOffset_;
    restart(spring_);
}

}  // namespace vorela
