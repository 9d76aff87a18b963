/*
 * Builds the hub's sidebar and two small widgets for it, an icon-and-text hint and a logo picture.
 * The sidebar arranges its children and paints the panel behind them; it connects no signals and
 * hands out its back and music buttons through getters. A hint's height follows from the width it
 * is given, and its height calculation and its painting repeat the same text layout, so the two
 * must change together.
 */
#include "ui/screens/hub/live_tools_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/side_panel.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"
#include "ui/screens/hub/live_tools_brand_footer.h"
#include "ui/screens/hub/music_button.h"
#include "ui/screens/hub/tools_grid_layout.h"

namespace vorela {

namespace {
constexpr int kHintPadding = 14;
constexpr int kHintIcon = 22;
QFont hintFont() { return robotoFont(13); }
}  // namespace

DesktopHint::DesktopHint(const QString& icon, const QString& text, QWidget* parent)
    : QWidget(parent), icon_(icon), text_(text) {
    setAccessibleName(text);
    // Fixed vertically, so spare height goes to the sidebar's stretch and not to the hints, while
    // the height still follows the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The text gets what three paddings and the icon leave: 260 - 42 - 22 = 196 at the hinted width.
// The height is the taller of icon and text plus a padding above and below, so 34 px of text gives
// 62, and a short line never less than 22 + 28 = 50.
int DesktopHint::heightForWidth(int width) const {
    const TextBlock block = layoutTextBlock(text_, hintFont(), width - 3 * kHintPadding - kHintIcon, 4);
    return int(std::ceil(qMax<double>(kHintIcon, block.height()) + 2 * kHintPadding));
}

QSize DesktopHint::sizeHint() const { return {260, heightForWidth(260)}; }

void DesktopHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette::color(palette::cyan, 0.18), 1));
    p.setBrush(palette::color(0xFFFFFFFF, 0.035));
    p.drawRoundedRect(box, 16, 16);
    const TextBlock block = layoutTextBlock(text_, hintFont(), width() - 3 * kHintPadding - kHintIcon, 4);
    paintMaterialIcon(p, QRectF(kHintPadding, kHintPadding, kHintIcon, kHintIcon), icon_, palette::color(palette::cyan));
    p.setPen(palette::color(palette::lavender));
    // The icon stays at the top padding while the text is centred; when the text is no taller than
    // the icon, both share the same middle.
    const double top = (height() - block.height()) / 2.0;
    paintTextBlock(p, block, QPointF(2 * kHintPadding + kHintIcon, top), width() - 3 * kHintPadding - kHintIcon);
}

LogoView::LogoView(int height, QWidget* parent)
    : QWidget(parent), logo_(QStringLiteral(":/assets/images/logo.png")), height_(height) {
    // Needs logo_ and height_ already set, since sizeHint() works out the width from both.
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("VORELA"));
}

QSize LogoView::sizeHint() const {
    // Multiplies before dividing, so whole numbers keep the ratio: 94 high from a 400 x 200
    // picture gives 188. Without a picture the view is a square for the fallback text.
    const int w = logo_.isNull() ? height_ : height_ * logo_.width() / qMax(1, logo_.height());
    return {w, height_};
}

void LogoView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (logo_.isNull()) {
        p.setPen(Qt::white);
        p.setFont(robotoFont(height_ / 4, QFont::Black));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("VORELA"));
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), height_ * 0.22, height_ * 0.22);
    p.setClipPath(clip);
    p.drawPixmap(QRectF(rect()), logo_, QRectF(logo_.rect()));
}

LiveToolsSidebar::LiveToolsSidebar(QWidget* parent)
    : QWidget(parent), back_(new BackButton(this)), music_(new MusicButton(this)) {
    setFixedWidth(kHubSidebarWidth);
    auto* layout = new QVBoxLayout(this);
    // The side margins leave 300 - 40 = 260 px for the content, the width the hints assume in
    // sizeHint().
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addStretch(1);
    buttons->addWidget(music_);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addWidget(new LogoView(94, this), 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    auto* title = makeWrappedLabel(QStringLiteral("Herramientas Live"), robotoFont(26, QFont::Black), Qt::white, this);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addSpacing(8);
    auto* line = makeWrappedLabel(
        QStringLiteral("Ruleta, rifas, dados, ahorcado, temporizador y baúl para mantener activo tu directo."),
        robotoFont(14), palette::color(palette::lavender), this);
    line->setAlignment(Qt::AlignHCenter);
    layout->addWidget(line);
    layout->addSpacing(18);
    layout->addWidget(new DesktopHint(QStringLiteral("open_in_full"),
                                      QStringLiteral("Diseñado para usarse en una ventana grande o maximizada."), this));
    layout->addSpacing(10);
    layout->addWidget(new DesktopHint(QStringLiteral("touch_app"),
                                      QStringLiteral("Haz clic en una herramienta para comenzar la dinámica."), this));
    layout->addStretch(1);
    layout->addWidget(new LiveToolsBrandFooter(LiveToolsBrandFooter::Size::Small, this));
}

void LiveToolsSidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSidePanel(p, rect());
}

}  // namespace vorela
