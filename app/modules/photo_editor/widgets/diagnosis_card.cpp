/*
 * Shows the progress or result of a photo analysis in a card whose height follows its width. A
 * single routine, layoutHeight, both measures and draws: heightForWidth calls it without a
 * painter, paintEvent with one, so the reported height and the drawing share the same arithmetic.
 * A running analysis takes precedence over a stored diagnosis, and a change of either asks the
 * parent layout to measure again.
 */
#include "modules/photo_editor/widgets/diagnosis_card.h"

#include <QPainter>

#include "core/theme/palette.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/material_icon.h"

namespace vorela {
namespace {

constexpr int kPad = 14;
constexpr int kTagHeight = 24;

QString waitingText() { return QStringLiteral("Analizando luz, color, ruido y nitidez..."); }
QString emptyText() { return QStringLiteral("Haz clic en Analizar para recibir recomendaciones."); }
QString suggestionText(const PhotoDiagnosis& d) {
    return QStringLiteral("Sugerido: ") + d.suggestions().join(QStringLiteral(" • "));
}

}  // namespace

DiagnosisCard::DiagnosisCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("diagnosisCard"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth, since a narrower card wraps its text and tags onto more
    // lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    spin_.setInterval(40);
    connect(&spin_, &QTimer::timeout, this, [this] {
        phase_ = std::fmod(phase_ + 0.04, 1.0);
        update();
    });
}

void DiagnosisCard::setDiagnosis(const std::optional<PhotoDiagnosis>& diagnosis, bool analyzing) {
    // Compared before the members are overwritten; afterwards the difference could no longer be
    // seen.
    const bool resize = diagnosis != diagnosis_ || analyzing != analyzing_;
    diagnosis_ = diagnosis;
    analyzing_ = analyzing;
    if (analyzing_) spin_.start();
    else spin_.stop();
    if (resize) updateGeometry();
    update();
}

QStringList DiagnosisCard::shownTexts() const {
    // Follows the same order of cases as layoutHeight, so a change to what is drawn has to be made
    // here too.
    if (analyzing_) return {waitingText()};
    if (!diagnosis_) return {emptyText()};
    QStringList texts{diagnosis_->label};
    texts << diagnosis_->issues();
    texts << suggestionText(*diagnosis_);
    return texts;
}

QSize DiagnosisCard::sizeHint() const { return {360, heightForWidth(360)}; }

int DiagnosisCard::heightForWidth(int width) const { return layoutHeight(width, nullptr); }

// Measures (and with a painter, draws) the card's content.
int DiagnosisCard::layoutHeight(int width, QPainter* p) const {
    // The floor of 40 keeps the text box from shrinking to zero or below on a very narrow card.
    const int inner = std::max(40, width - 2 * kPad);
    if (analyzing_ || !diagnosis_) {
        const QFont f = photo_ui::font(13, QFont::Medium);
        // Room for the spinner: 18 wide plus a gap of 10.
        const int textLeft = analyzing_ ? 28 : 0;
        // The width decides the line breaks; 1000 is just a height generous enough for these short
        // texts.
        const QRect bound = QFontMetrics(f).boundingRect(QRect(0, 0, inner - textLeft, 1000), Qt::TextWordWrap,
                                                         analyzing_ ? waitingText() : emptyText());
        // At least 20, so the 18-high spinner fits even beside a single low line.
        const int h = std::max(20, bound.height());
        if (p) {
            if (analyzing_)
                photo_ui::paintSpinner(*p, QRectF(kPad, kPad + h / 2.0 - 9, 18, 18), phase_,
                                       QColor::fromRgba(palette::cyan));
            p->setFont(f);
            p->setPen(palette::color(palette::lavender));
            p->drawText(QRect(kPad + textLeft, kPad, inner - textLeft, h), Qt::TextWordWrap | Qt::AlignVCenter,
                        analyzing_ ? waitingText() : emptyText());
        }
        return h + 2 * kPad;
    }
    int y = kPad;
    const QFont title = photo_ui::font(15, QFont::Bold);
    if (p) {
        paintMaterialIcon(*p, QRectF(kPad, y, 22, 22), materialGlyph(photo_ui::kCamera),
                          QColor::fromRgba(palette::cyan));
        p->setFont(title);
        p->setPen(Qt::white);
        p->drawText(QRect(kPad + 30, y, inner - 30, 22), Qt::AlignVCenter, diagnosis_->label);
    }
    // Every step of y and x stays outside the painter checks; moved inside, measuring would return
    // a different height from the one drawn.
    y += 30;
    const QFont tagFont = photo_ui::font(12, QFont::Bold);
    const QFontMetrics tm(tagFont);
    int x = kPad;
    for (const QString& issue : diagnosis_->issues()) {
        // A tag wider than the row is cut to the row's width, and its text is elided when drawn.
        const int w = std::min(inner, tm.horizontalAdvance(issue) + 20);
        // With inner at 300 the row ends at 314, so a tag 120 wide at x = 200 would reach 320 and
        // moves down a row. The first test keeps an over-wide tag from leaving an empty row above
        // it.
        if (x > kPad && x + w > kPad + inner) {
            x = kPad;
            y += kTagHeight + 6;
        }
        if (p) {
            const QRectF tag(x, y, w, kTagHeight);
            p->setPen(QPen(palette::color(palette::brandPink, 0.7), 1));
            p->setBrush(palette::color(palette::brandPink, 0.16));
            p->drawRoundedRect(tag, 12, 12);
            p->setFont(tagFont);
            p->setPen(Qt::white);
            p->drawText(tag, Qt::AlignCenter, tm.elidedText(issue, Qt::ElideRight, w - 12));
        }
        x += w + 6;
    }
    // Closes the last tag row. It is added without issues as well, so the suggestions then still
    // start 34 below the title block.
    y += kTagHeight + 10;
    const QFont sf = photo_ui::font(12, QFont::Medium);
    const QString suggestion = suggestionText(*diagnosis_);
    const QRect bound = QFontMetrics(sf).boundingRect(QRect(0, 0, inner, 1000), Qt::TextWordWrap, suggestion);
    if (p) {
        p->setFont(sf);
        p->setPen(QColor::fromRgba(palette::gold));
        p->drawText(QRect(kPad, y, inner, bound.height()), Qt::TextWordWrap, suggestion);
    }
    y += bound.height();
    return y + kPad;
}

void DiagnosisCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    photo_ui::paintCard(p, rect(), 16);
    layoutHeight(width(), &p);
}

}  // namespace vorela
