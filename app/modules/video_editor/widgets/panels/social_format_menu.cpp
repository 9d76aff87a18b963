/*
 * Shows the canvas formats as a column of options, with buttons to apply or cancel the choice. A
 * click on an option only selects that format in the session's social draft; applying and closing
 * are separate session calls. The menu holds no selection of its own: refresh() reads the format
 * to highlight from the session and passes it to the options, which paint themselves with a
 * thumbnail in the format's proportions.
 */
#include "modules/video_editor/widgets/panels/social_format_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/palette.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {

// The order here is the order of the options from top to bottom.
constexpr SocialFormat kFormats[] = {SocialFormat::source, SocialFormat::vertical916, SocialFormat::square11,
                                     SocialFormat::landscape169, SocialFormat::portrait45};

}  // namespace

SocialFormatOption::SocialFormatOption(SocialFormat format, QWidget* parent)
    : QAbstractButton(parent), format_(format) {
    // paintEvent() draws the ratio and label itself, so this text is not what appears on screen;
    // the accessible name joins both strings for screen readers.
    setText(socialFormatRatio(format));
    setAccessibleName(socialFormatRatio(format) + QStringLiteral(" ") + socialFormatLabel(format));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(76);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SocialFormatOption::setChosen(bool chosen) {
    // refresh() calls this on every option, so an unchanged state returns early and saves a
    // repaint.
    if (chosen_ == chosen) return;
    chosen_ = chosen;
    update();
}

QSizeF SocialFormatOption::thumbnailSize(SocialFormat format) {
    // A format without a fixed aspect is drawn as 16:9.
    const double ratio = socialFormatAspect(format).value_or(16.0 / 9.0);
    // Tall shapes get 62, wide ones 38 and those from 0.8 to 1.2 get 52. A ratio of 9/16 gives
    // about 34.9 × 62, 16/9 about 67.6 × 38, and exactly 0.8 falls in the middle band with 41.6 ×
    // 52.
    const double height = ratio < 0.8 ? 62 : ratio > 1.2 ? 38 : 52;
    // The upper limit of 88 matches the column paintEvent() reserves for the thumbnail; a ratio
    // above about 2.3 would otherwise run into the text.
    return {std::clamp(height * ratio, 34.0, 88.0), height};
}

void SocialFormatOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.5);
    // The half-pixel inset puts a 1 px border on whole pixels and keeps it from being cut off at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = QColor::fromRgba(palette::brandPink);
    p.setPen(QPen(chosen_ ? accent : palette::color(0xFFFFFFFF, 0.1), chosen_ ? 1.6 : 1));
    p.setBrush(chosen_ ? palette::withAlpha(accent, 0.16) : palette::color(0xFFFFFFFF, isDown() ? 0.1 : 0.04));
    p.drawRoundedRect(box, 14, 14);

    const QSizeF thumb = thumbnailSize(format_);
    // Centres the thumbnail in an 88 px column that starts 14 px in, so a 68 px wide shape has 10
    // px free on each side.
    const QRectF shape(box.left() + 14 + (88 - thumb.width()) / 2, box.center().y() - thumb.height() / 2, thumb.width(),
                       thumb.height());
    p.setPen(QPen(palette::color(palette::cyan, 0.9), 1.5));
    p.setBrush(palette::color(palette::cyan, 0.14));
    p.drawRoundedRect(shape, 6, 6);

    // Depends on the column width, not on the thumbnail's, so the texts of all options line up.
    const double textLeft = box.left() + 14 + 88 + 14;
    p.setPen(Qt::white);
    p.setFont(panel_kit::font(16, QFont::Black));
    // The 40 px left free on the right hold the check mark, which starts 36 px from the edge.
    p.drawText(QRectF(textLeft, box.top() + 14, box.right() - textLeft - 40, 22), Qt::AlignLeft | Qt::AlignVCenter,
               socialFormatRatio(format_));
    p.setPen(palette::color(palette::lavender));
    p.setFont(panel_kit::font(13));
    p.drawText(QRectF(textLeft, box.top() + 38, box.right() - textLeft - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
               socialFormatLabel(format_));
    if (chosen_) {
        paintMaterialIcon(p, QRectF(box.right() - 36, box.center().y() - 12, 24, 24), QStringLiteral("check_circle"),
                          accent.lighter(120));
    }
}

SocialTimelineMenu::SocialTimelineMenu(const VideoEditorContext& context, QWidget* parent)
    : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("SocialTimelineMenu"));
    column()->setSpacing(10);
    column()->addWidget(panel_kit::grip(this));
    auto* header = new QHBoxLayout;
    header->addWidget(panel_kit::title(QStringLiteral("Formato para redes"), this), 1);
    close_ = new IconButton(QStringLiteral("close"), QStringLiteral("Cerrar"), this);
    header->addWidget(close_);
    column()->addLayout(header);
    column()->addWidget(panel_kit::hint(
        QStringLiteral("Elige el lienzo del proyecto. La vista previa y la exportación usarán exactamente el mismo encuadre."),
        this));
    for (SocialFormat format : kFormats) {
        auto* option = new SocialFormatOption(format, this);
        connect(option, &QAbstractButton::clicked, this, [this, format] {
            // Opens a draft only if none exists, so later clicks change the format in the current
            // draft instead of opening it again.
            if (!session().drafts().social) session().openSocialMenu();
            session().selectSocialFormat(format);
        });
        column()->addWidget(option);
        options_ << option;
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    cancel_ = panel_kit::button(QString(), QStringLiteral("Cancelar"), false, this);
    apply_ = panel_kit::button(QStringLiteral("check"), QStringLiteral("Aplicar"), true, this);
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(apply_, 1);
    column()->addLayout(buttons);
    column()->addStretch(1);

    connect(close_, &QAbstractButton::clicked, this, [this] { session().closeSocialMenu(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { session().closeSocialMenu(); });
    connect(apply_, &QPushButton::clicked, this, [this] { session().applySocialFormat(); });
    // Comes last because refresh() uses the options and the close_, cancel_ and apply_ pointers
    // set above.
    refreshNow();
}

void SocialTimelineMenu::refresh() {
    const bool isReady = ready();
    const auto& draft = session().drafts().social;
    // An open draft wins over the committed format: with 16:9 committed and 1:1 in the draft, the
    // 1:1 option is highlighted. Without a draft the highlight falls back to the committed one.
    const SocialFormat shown = draft ? draft->format : session().state().social.committedSocialFormat;
    for (SocialFormatOption* option : options_) {
        // The entries of kFormats are distinct, so at most one option is chosen at a time.
        option->setChosen(option->format() == shown);
        option->setEnabled(isReady);
    }
    close_->setEnabled(isReady);
    cancel_->setEnabled(isReady);
    apply_->setEnabled(isReady);
}

}  // namespace vorela
