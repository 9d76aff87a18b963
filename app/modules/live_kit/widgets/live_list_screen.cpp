/*
 * Builds the frame shared by the list screens once and then swaps its contents. The constructor
 * creates the header, the notice, both placeholder cards and an empty card layout; the subclass's
 * reload() reads its store and calls showCards(), which replaces the old cards and decides which
 * placeholder, notice and button are visible. Creating a new list from a placeholder or from the
 * floating button ends in the same createNew(). An undo goes through offerUndo(), which reloads
 * afterwards so that the cards match the store again.
 */
#include "modules/live_kit/widgets/live_list_screen.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/live_kit/widgets/historial_screen.h"
#include "modules/live_kit/widgets/live_header.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/decor/animated_neon_background.h"
#include "ui/decor/fading_brand_text.h"
#include "ui/kit/buttons.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

LiveListScreen::LiveListScreen(const Config& config, QWidget* parent)
    : Screen(parent),
      config_(config),
      backdrop_(QStringLiteral(":/assets/images/fondo.png"), config.overlayOpacity, config.overlayOpacity) {
    if (config.neonScenery) {
        neon_ = new AnimatedNeonBackground(this);
        neon_->lower();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new LiveHeader(config.headerTitle, config.headerTitlePixelSize, this);
    if (!config.headerSubtitle.isEmpty()) header_->setSubtitle(config.headerSubtitle);
    auto* history = new IconButton(QStringLiteral("history"), QStringLiteral("Historial de sorteos"), header_);
    history->setIconColor(palette::color(palette::lavender));
    header_->addAction(history);
    connect(history, &QAbstractButton::clicked, this, [this] { push(new HistorialScreen(config_.toolName)); });
    column->addWidget(header_);
    if (config.neonScenery) column->addWidget(new FadingBrandText(this), 0, Qt::AlignHCenter);

    column_ = new QWidget;
    auto* inner = new QVBoxLayout(column_);
    // The large bottom margin leaves free space under the last card, where the floating button
    // lies over the column.
    inner->setContentsMargins(20, 8, 20, 96);
    inner->setSpacing(config.cardSpacing);
    if (!config.heading.isEmpty()) {
        auto* heading = new PlainLabel(config.heading, robotoFont(26, QFont::Black), Qt::white, column_);
        inner->addWidget(heading);
        auto* sub = new PlainLabel(config.subheading, robotoFont(14, QFont::Medium),
                                   palette::color(palette::lavender), column_);
        sub->setMaxLines(2);
        inner->addWidget(sub);
        inner->addSpacing(6);
    }
    notice_ = new PlainLabel(QString(), robotoFont(13, QFont::Bold), palette::color(palette::gold), column_);
    notice_->setMaxLines(3);
    notice_->hide();
    inner->addWidget(notice_);
    empty_ = new EmptyStateCard(config.empty, column_);
    connect(empty_, &EmptyStateCard::activated, this, [this] { createNew(); });
    inner->addWidget(empty_);
    // Starts as a copy of the empty card's content, so whatever is not replaced below stays the
    // same on both cards. A pluralNoun of "ruletas" gives the title "No se pudieron leer tus
    // ruletas".
    EmptyStateCard::Content damaged = config.empty;
    damaged.title = QStringLiteral("No se pudieron leer tus %1").arg(config.pluralNoun);
    damaged.text = QStringLiteral("Los datos guardados están dañados. Se guardará una copia de seguridad antes de "
                                  "cualquier cambio; puedes empezar una lista nueva.");
    damaged_ = new EmptyStateCard(damaged, column_);
    connect(damaged_, &EmptyStateCard::activated, this, [this] { createNew(); });
    inner->addWidget(damaged_);
    cardsLayout_ = new QVBoxLayout;
    cardsLayout_->setSpacing(config.cardSpacing);
    inner->addLayout(cardsLayout_);
    inner->addStretch();
    scroll_ = makeTransparentScrollArea(column_, this);
    column->addWidget(scroll_, 1);

    // In no layout: it is created after the scroll area so that it stacks above it, and
    // placeInParent() has to be called again whenever the screen changes size.
    floating_ = new FloatingButton(config.floatingLabel, this);
    connect(floating_, &QAbstractButton::clicked, this, [this] { createNew(); });
    // Neither placeholder may show until the first showCards() knows what the store holds.
    empty_->hide();
    damaged_->hide();
}

// Asks relative to the column, so the answer is right even while the screen itself is not shown.
bool LiveListScreen::isShowingEmptyState() const { return empty_->isVisibleTo(column_); }
bool LiveListScreen::isShowingDamagedState() const { return damaged_->isVisibleTo(column_); }

void LiveListScreen::freezeScenery(double t) {
    if (neon_) neon_->setClockValue(t);
    // The brand text is held at a fixed 0.35, whatever t is.
    for (FadingBrandText* brand : findChildren<FadingBrandText*>()) brand->setClockValue(0.35);
}

// Pass newly made widgets: the cards of the previous call are scheduled for deletion here, so one
// handed in again would vanish later. deleteLater() also lets a card whose own click led to this
// call finish its handler first.
void LiveListScreen::showCards(const QList<QWidget*>& cards, bool damaged, int skipped) {
    for (QWidget* old : cards_) {
        cardsLayout_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    cards_ = cards;
    for (QWidget* c : cards_) {
        c->setParent(column_);
        cardsLayout_->addWidget(c);
        c->show();
    }
    damaged_->setVisible(damaged && cards_.isEmpty());
    empty_->setVisible(!damaged && cards_.isEmpty());
    // Damaged data with cards present gets a notice instead of the placeholder, and it takes
    // precedence over the skipped count. Skipped entries without any readable card show both the
    // empty card and the notice.
    if (damaged && !cards_.isEmpty()) {
        notice_->setText(QStringLiteral("Los datos guardados anteriores estaban dañados; se conservará una copia de "
                                        "seguridad."));
    } else if (skipped > 0) {
        notice_->setText(skipped == 1
                             ? QStringLiteral("1 elemento guardado no se pudo leer; se conserva sin cambios.")
                             : QStringLiteral("%1 elementos guardados no se pudieron leer; se conservan sin cambios.")
                                   .arg(skipped));
    } else {
        notice_->setText(QString());
    }
    notice_->setVisible(!notice_->text().isEmpty());
    floating_->setVisible(config_.floatingAlways || !cards_.isEmpty());
    floating_->placeInParent();
}

void LiveListScreen::offerUndo(const QString& message, std::function<StoreStatus()> undo) {
    // The message can outlive the screen. The guarded pointer turns null when the screen is
    // destroyed, and the failure report and the reload are then left out.
    QPointer<LiveListScreen> self(this);
    showMessage(message, QStringLiteral("Deshacer"), [self, undo] {
        const StoreStatus status = undo();
        if (!self) return;
        if (status != StoreStatus::ok) self->reportFailure(status, QStringLiteral("deshacer"));
        self->reload();
    });
}

void LiveListScreen::reportFailure(StoreStatus status, const QString& what) {
    if (status == StoreStatus::ok) return;
    showMessage(status == StoreStatus::notFound
                    ? QStringLiteral("No se pudo %1: ya no está guardado.").arg(what)
                    : QStringLiteral("No se pudo %1: no se pudo escribir en el almacenamiento.").arg(what));
}

void LiveListScreen::paintEvent(QPaintEvent*) {
    // The neon widget fills the whole screen, so a picture painted here would be hidden beneath
    // it.
    if (neon_) return;
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

void LiveListScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (neon_) {
        neon_->setGeometry(rect());
        neon_->lower();
    }
    floating_->placeInParent();
}

}  // namespace vorela::live
