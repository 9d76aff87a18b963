/*
 * Provides the frame that the information pages derive from: title bar, painted background and a
 * content area that is built late. The first show event calls ensureContent, which picks one or
 * two columns from the width, has the derived class build the widgets through buildContent, and
 * wraps them in a centring container. Later resizes of a visible screen go the same way but
 * rebuild only when the choice changes. Derived classes compose their content with the static
 * helpers column, scrollColumn and twoColumns.
 */
#include "ui/screens/info/info_screen.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/title_bar.h"
#include "ui/screens/info/info_widgets.h"

namespace vorela {

namespace {

constexpr int kContentMaxWidth = 1240;
constexpr int kSideMargin = 24;
constexpr int kColumnGap = 22;

const QString kScrollStyle = QStringLiteral(
    "QScrollArea { background: transparent; border: none; }"
    "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 0; }"
    "QScrollBar::handle:vertical { background: rgba(184, 188, 232, 0.28); border-radius: 4px;"
    " min-height: 36px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(184, 188, 232, 0.45); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

}  // namespace

// The content is not built here, because buildContent is pure virtual and the derived part of the
// object does not exist yet.
InfoScreen::InfoScreen(const QString& title, bool backTooltip, QWidget* parent)
    : Screen(parent),
      titleBar_(new TitleBar(title, this)),
      root_(new QVBoxLayout(this)),
      background_(QStringLiteral(":/assets/images/fondo.png")) {
    if (!backTooltip) titleBar_->backButton()->setToolTip(QString());
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(titleBar_);
}

void InfoScreen::setSubtitle(const QString& subtitle) {
    QLabel* label = info::textLabel(subtitle, 14, QFont::Medium, palette::color(palette::lavender), this);
    label->setObjectName(QStringLiteral("infoSubtitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(kSideMargin, 0, kSideMargin, 10);
    // Index 1 is the place right after the title bar, so the subtitle stays above the content even
    // if that is already built. Call this once, since a further call inserts another label.
    root_->insertWidget(1, label);
}

void InfoScreen::ensureContent() {
    const bool wide = usesTwoColumns() && width() >= kTwoColumnMinWidth;
    // An empty optional equals neither true nor false, so the first call gets past this check and
    // builds.
    if (builtTwoColumn_ == wide) return;
    builtTwoColumn_ = wide;
    if (content_) {
        root_->removeWidget(content_);
        content_->hide();
        // The deletion waits for the event loop, so the old widgets are still hidden children of
        // the screen, with the same object names, while the new ones are built.
        content_->deleteLater();
    }
    QWidget* inner = buildContent(wide);
    // Centre the content and keep it from stretching across huge windows.
    content_ = new QWidget(this);
    auto* centring = new QHBoxLayout(content_);
    centring->setContentsMargins(kSideMargin, 4, kSideMargin, 0);
    centring->setSpacing(0);
    // Example: a screen 1600 wide leaves 1552 between the side margins; the content takes 1240 of
    // it and the layout puts 156 on either side.
    inner->setMaximumWidth(kContentMaxWidth);
    centring->addWidget(inner, 1);
    root_->addWidget(content_, 1);
    // Shown now rather than by the layout's delayed show, so the very next
    // picture of the screen (the opening transition's) has it.
    content_->show();
}

QScrollArea* InfoScreen::scrollColumn(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(kScrollStyle);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget() turns background filling on; the frame's picture must
    // show through.
    content->setAutoFillBackground(false);
    return scroll;
}

// The layout pointer must not be null, as it is written without a check. The right margin of 6
// keeps the content clear of the scroll bar.
QWidget* InfoScreen::column(QVBoxLayout** layout, int spacing) {
    auto* widget = new QWidget;
    auto* box = new QVBoxLayout(widget);
    box->setContentsMargins(0, 0, 6, 18);
    box->setSpacing(spacing);
    *layout = box;
    return widget;
}

QWidget* InfoScreen::twoColumns(QWidget* left, int leftWidth, QWidget* right) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kColumnGap);
    QScrollArea* leftScroll = scrollColumn(left);
    // The extra 6 equals the right margin set in column(), so leftWidth is the width left for the
    // content itself.
    leftScroll->setFixedWidth(leftWidth + 6);
    layout->addWidget(leftScroll);
    layout->addWidget(scrollColumn(right), 1);
    return row;
}

void InfoScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    // Drops the cached picture, so the next paint scales the background to the new size.
    scaledBackground_ = QPixmap();
    // A hidden screen may be resized at a size it will never show at, and
    // Qt may deliver that resize with repainting switched off: the content
    // is built once the screen is shown (showEvent).
    if (isVisible()) ensureContent();
}

void InfoScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    ensureContent();
}

void InfoScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::color(palette::night));
    if (!background_.isNull()) {
        if (scaledBackground_.isNull() || scaledBackground_.size() != size()) {
            const QPixmap cover =
                background_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            // The scaled picture covers the screen and may overhang in one direction, so the
            // middle is cut out. Example: a 16:9 picture on a 900 by 900 screen becomes 1600 by
            // 900, and the cut starts at x = 350.
            scaledBackground_ = cover.copy((cover.width() - width()) / 2, (cover.height() - height()) / 2,
                                           width(), height());
        }
        p.drawPixmap(0, 0, scaledBackground_);
    }
    QLinearGradient overlay(0, 0, 0, height());
    overlay.setColorAt(0.0, palette::color(palette::night, 0.78));
    overlay.setColorAt(1.0, palette::color(palette::night, 0.93));
    p.fillRect(rect(), overlay);
}

}  // namespace vorela
