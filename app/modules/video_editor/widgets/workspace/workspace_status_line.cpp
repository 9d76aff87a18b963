/*
 * Draws a rounded bar with a status text and an optional detail, and below them a progress track
 * while work is going on. State enters through setState(), which stores it, shows or hides the
 * cancel button, starts or stops the sweep animation and asks for a repaint. The animation only
 * moves sweepPhase_, which paintEvent() turns into a bar position when no progress value is known.
 * Clicks on the button leave as cancelRequested().
 */
#include "modules/video_editor/widgets/workspace/workspace_status_line.h"

#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/buttons.h"

namespace vorela {

namespace ui = workspace_ui;

WorkspaceStatusLine::WorkspaceStatusLine(QWidget* parent)
    : QWidget(parent), cancel_(new OutlinedButton(QStringLiteral("Cancelar"), this)), sweep_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("workspaceStatusLine"));
    cancel_->setObjectName(QStringLiteral("cancelWorkButton"));
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &WorkspaceStatusLine::cancelRequested);
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(1400);
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        sweepPhase_ = v.toDouble();
        update();
    });
}

void WorkspaceStatusLine::setState(const StatusLineState& state) {
    // An equal state ends here, so repeated reports neither repaint nor disturb a running sweep.
    if (state == state_) return;
    state_ = state;
    cancel_->setVisible(state.cancellable);
    // Only work without a progress value needs the sweep; it loops endlessly and repaints at each
    // step, so it is stopped in every other case.
    const bool sweeping = state.working && !state.progress;
    if (sweeping && sweep_->state() != QAbstractAnimation::Running) sweep_->start();
    if (!sweeping) sweep_->stop();
    // The handler never reads its argument, so null will do; the call places the button without
    // waiting for a real resize.
    resizeEvent(nullptr);
    update();
}

void WorkspaceStatusLine::resizeEvent(QResizeEvent*) {
    const int w = std::max(96, cancel_->sizeHint().width());
    cancel_->setGeometry(width() - w - 6, (height() - 32) / 2, w, 32);
}

void WorkspaceStatusLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.08), 1));
    p.setBrush(palette::color(palette::surfaceNavy, 0.78));
    p.drawRoundedRect(r, 14, 14);
    const double right = state_.cancellable ? cancel_->geometry().left() - 10 : r.right() - 14;
    const QRectF textBox(r.left() + 14, r.top() + (state_.working ? 5 : 0), right - r.left() - 14,
                         state_.working ? 20 : r.height());
    p.setFont(ui::font(13, state_.working ? QFont::Bold : QFont::Medium));
    QFontMetrics metrics(p.font());
    QString detail = state_.detail;
    // The detail gets its own width plus 8 px, but at most half the box: in a 400 px box a 250 px
    // detail is cut to 200, which leaves 200 for the status text.
    const int detailWidth = detail.isEmpty() ? 0 : std::min(int(textBox.width() / 2), metrics.horizontalAdvance(detail) + 8);
    p.setPen(state_.working ? QColor(Qt::white) : palette::color(palette::lavender));
    p.drawText(textBox.adjusted(0, 0, -detailWidth, 0), Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(state_.text, Qt::ElideRight, int(textBox.width()) - detailWidth));
    if (!detail.isEmpty()) {
        p.setFont(ui::font(12, QFont::Medium));
        p.setPen(palette::color(palette::gold));
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignRight,
                   QFontMetrics(p.font()).elidedText(detail, Qt::ElideLeft, detailWidth));
    }
    if (!state_.working) return;
    const QRectF track(r.left() + 14, r.bottom() - 13, right - r.left() - 14, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(0xFFFFFFFF, 0.12));
    p.drawRoundedRect(track, 2.5, 2.5);
    QLinearGradient g(track.topLeft(), track.topRight());
    g.setColorAt(0, QColor::fromRgba(palette::brandPink));
    g.setColorAt(1, QColor::fromRgba(palette::cyan));
    p.setBrush(g);
    if (state_.progress) {
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * std::clamp(*state_.progress, 0.0, 1.0),
                                 track.height()),
                          2.5, 2.5);
    } else {
        const double w = track.width() * 0.28;
        // The bar starts just left of the track and ends just right of it: on a track 100 wide it
        // is 28 wide and travels from -28 to 100. The clip hides it at both ends, so the restart
        // of the loop is not seen.
        const double x = track.left() - w + (track.width() + w) * sweepPhase_;
        p.setClipRect(track);
        p.drawRoundedRect(QRectF(x, track.top(), w, track.height()), 2.5, 2.5);
    }
}

}  // namespace vorela
