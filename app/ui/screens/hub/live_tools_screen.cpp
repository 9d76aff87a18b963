/*
 * Hosts the live tools hub: a grid of tools in a desktop or a compact layout, with background
 * music tied to the life of the screen. applyLayout builds a layout when it is first needed and
 * later only shows, hides and resizes it. Starting and toggling the music are coroutines whose
 * results go through setMusicOn, which stores the state, updates the buttons that exist and emits
 * the signal. Leaving the stack or destroying the screen stops the music, once.
 */
#include "ui/screens/hub/live_tools_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/services/background_music_service.h"
#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"
#include "ui/screens/hub/live_tools_brand_footer.h"
#include "ui/screens/hub/live_tools_sidebar.h"
#include "ui/screens/hub/music_button.h"
#include "ui/screens/hub/tools_grid.h"
#include "ui/screens/hub/tools_grid_layout.h"

namespace vorela {

// A null music selects the shared service, so music_ is set either way.
LiveToolsScreen::LiveToolsScreen(BackgroundMusicService* music, QWidget* parent)
    : Screen(parent),
      music_(music ? music : &BackgroundMusicService::instance()),
      backdrop_(QStringLiteral(":/assets/images/fondo.png"), 0.40, 0.88) {
    setObjectName(QStringLiteral("liveToolsScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyLayout();
    startMusic();
}

LiveToolsScreen::~LiveToolsScreen() { stopMusic(); }

QCoro::Task<> LiveToolsScreen::startMusic() {
    // Becomes null if the screen is destroyed while start is awaited; after that, no member may be
    // touched.
    QPointer<LiveToolsScreen> guard(this);
    co_await music_->start();
    // The guard is tested first, since hasLeftStack needs a live screen. A result that arrives
    // after the screen has left is dropped.
    if (!guard || guard->hasLeftStack()) co_return;
    setMusicOn(true);
}

QCoro::Task<> LiveToolsScreen::toggleMusic() {
    QPointer<LiveToolsScreen> guard(this);
    // The buttons follow what the service reports after the switch, not a guess from musicOn_.
    const bool on = co_await music_->toggle();
    if (!guard || guard->hasLeftStack()) co_return;
    setMusicOn(on);
}

void LiveToolsScreen::leaveStack() { stopMusic(); }

void LiveToolsScreen::stopMusic() {
    // Not awaited: the hub is going away.
    if (musicStopped_) return;
    // Set before the call, so that leaveStack followed by the destructor sends one stop.
    musicStopped_ = true;
    music_->stop();
}

// Tells both layouts, so the hidden one is right when it is shown again; a layout not built yet
// has a null button and takes musicOn_ in applyLayout.
void LiveToolsScreen::setMusicOn(bool on) {
    musicOn_ = on;
    for (const Layout* layout : {&desktop_, &compact_})
        if (layout->music) layout->music->setMusicOn(on);
    emit musicOnChanged(on);
}

bool LiveToolsScreen::isDesktopLayout() const { return useDesktopHubLayout(width()); }

// Decided by the current width on each call, so musicButton and toolsGrid follow a switch of
// layout.
const LiveToolsScreen::Layout& LiveToolsScreen::active() const { return isDesktopLayout() ? desktop_ : compact_; }

MusicButton* LiveToolsScreen::musicButton() const { return active().music; }

ToolsGrid* LiveToolsScreen::toolsGrid() const { return active().grid; }

LiveToolsScreen::Layout LiveToolsScreen::buildDesktop() {
    Layout layout;
    layout.root = new QWidget(this);
    auto* row = new QHBoxLayout(layout.root);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(24);
    auto* sidebar = new LiveToolsSidebar(layout.root);
    // The button comes from the sidebar here and is made directly in buildCompact; either way
    // applyLayout finds it in layout.music.
    layout.music = sidebar->musicButton();
    row->addWidget(sidebar);

    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 10, 4, 10);
    column->setSpacing(0);
    column->addStretch(1);  // centred when there is room
    column->addWidget(
        makeWrappedLabel(QStringLiteral("Elige una dinámica"), robotoFont(32, QFont::Black), Qt::white, panel));
    column->addSpacing(6);
    column->addWidget(
        makeWrappedLabel(QStringLiteral("Abre una herramienta y úsala en pantalla completa durante tu directo."),
                         robotoFont(15), palette::color(palette::lavender), panel));
    column->addSpacing(24);
    layout.grid = new ToolsGrid(toolCatalogue(), panel);
    column->addWidget(layout.grid);
    column->addStretch(1);
    row->addWidget(makeTransparentScrollArea(panel, layout.root), 1);
    return layout;
}

LiveToolsScreen::Layout LiveToolsScreen::buildCompact() {
    Layout layout;
    layout.root = new QWidget(this);
    auto* column = new QVBoxLayout(layout.root);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->addWidget(new BackButton(layout.root));
    auto* title =
        makeWrappedLabel(QStringLiteral("Herramientas Live"), robotoFont(22, QFont::Black), Qt::white, layout.root);
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title, 1);
    layout.music = new MusicButton(layout.root);
    header->addWidget(layout.music);
    column->addLayout(header);

    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(4, 8, 4, 12);
    body->setSpacing(0);
    auto* line = makeWrappedLabel(
        QStringLiteral("Ruleta, rifas, dados, retos, baúl, temporizador y juegos para activar tus directos."),
        robotoFont(14), palette::color(palette::lavender), content);
    line->setAlignment(Qt::AlignCenter);
    body->addWidget(line);
    body->addSpacing(20);
    layout.grid = new ToolsGrid(toolCatalogue(), content);
    body->addWidget(layout.grid);
    body->addSpacing(18);
    body->addWidget(new LiveToolsBrandFooter(LiveToolsBrandFooter::Size::Large, content));
    // Spare height goes below the content, which stays at the top, unlike the desktop column with
    // a stretch at both ends.
    body->addStretch(1);
    column->addWidget(makeTransparentScrollArea(content, layout.root), 1);
    return layout;
}

void LiveToolsScreen::applyLayout() {
    const bool desktop = isDesktopLayout();
    Layout& target = desktop ? desktop_ : compact_;
    // Done once per layout: the new button takes the current music state, and its click is
    // connected here so that one click toggles once.
    if (!target.root) {
        target = desktop ? buildDesktop() : buildCompact();
        target.music->setMusicOn(musicOn_);
        connect(target.music, &QAbstractButton::clicked, this, [this] { toggleMusic(); });
    }
    const int w = qMin(width(), kHubMaxWidth);
    target.root->setGeometry((width() - w) / 2, 0, w, height());
    target.root->show();
    Layout& other = desktop ? compact_ : desktop_;
    if (other.root) other.root->hide();
}

void LiveToolsScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    applyLayout();
}

void LiveToolsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

}  // namespace vorela
