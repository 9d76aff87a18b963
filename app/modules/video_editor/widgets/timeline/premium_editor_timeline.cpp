/*
 * Builds the timeline panel and ties its controls to one TimelineViewState, which the header, the
 * track overview and the detailed editor share. Zoom controls and menu actions call into that
 * state, while the add chips go straight to the session. The state answers with its changed
 * signal, and refresh then copies zoom and readiness back into the header, so the header keeps no
 * zoom value of its own. Both track views forward their clip menu requests here, where the menu
 * and the properties card are built. The state and the thumbnail cache must exist before the two
 * views, which receive them by reference.
 */
#include "modules/video_editor/widgets/timeline/premium_editor_timeline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/controllers/timeline_clip_menu.h"
#include "modules/video_editor/controllers/timeline_geometry.h"
#include "modules/video_editor/controllers/timeline_view_state.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/timeline/timeline_overview.h"
#include "modules/video_editor/widgets/timeline/timeline_thumbnail_cache.h"
#include "modules/video_editor/widgets/timeline/track_detail_editor.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/modal_overlay.h"

namespace vorela {

namespace geometry = timeline_geometry;

namespace {

// The slider runs over the zoom's logarithm, so each step feels alike.
constexpr int kSliderSteps = 1000;

// Turns a zoom into its share of the logarithmic range: kMinZoom gives 0, kMaxZoom gives 1000 and
// their geometric mean gives 500. Clamping first keeps the result inside the slider's range.
int sliderValueFor(double zoom) {
    const double lo = std::log(geometry::kMinZoom), hi = std::log(geometry::kMaxZoom);
    return int(std::lround((std::log(geometry::clampZoom(zoom)) - lo) / (hi - lo) * kSliderSteps));
}

// Inverse of sliderValueFor, up to rounding: the slider has whole steps, so a zoom sent through
// both functions can come back slightly different. Position 250 gives kMinZoom times the fourth
// root of kMaxZoom / kMinZoom.
double zoomForSliderValue(int value) {
    const double lo = std::log(geometry::kMinZoom), hi = std::log(geometry::kMaxZoom);
    return std::exp(lo + (hi - lo) * value / kSliderSteps);
}

// Shared look of the two add buttons. The style sheet carries its own disabled colours because
// refresh disables the chips while the state is not ready.
QPushButton* chip(const QString& glyph, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setIcon(materialIcon(glyph, palette::color(palette::cyan), 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: rgba(0,200,255,0.10); border: 1px solid rgba(0,200,255,0.45);"
        " border-radius: 14px; padding: 4px 12px; font-weight: 600; }"
        "QPushButton:hover { background: rgba(0,200,255,0.20); }"
        "QPushButton:disabled { color: rgba(184,188,232,0.45); border-color: rgba(184,188,232,0.2); }"));
    return button;
}

}  // namespace

PremiumEditorTimeline::PremiumEditorTimeline(EditorSession& session, std::function<void(double)> seek,
                                             QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("premiumEditorTimeline"));
    // The state is a child of this widget, so Qt deletes it with the panel. The seek function is
    // moved into it and must not be used further down in this constructor.
    state_ = new TimelineViewState(session, std::move(seek), this);
    thumbnails_ = new TimelineThumbnailCache(68, this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    // Header: title and zoom.
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Timeline Premium"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: 700; font-size: 15px;"));
    header->addWidget(title);
    header->addStretch(1);
    zoomOut_ = new IconButton(QStringLiteral("remove"), QStringLiteral("Alejar"), this);
    zoomOut_->setDiameter(30);
    zoomOut_->setObjectName(QStringLiteral("timelineZoomOut"));
    zoomSlider_ = new QSlider(Qt::Horizontal, this);
    zoomSlider_->setObjectName(QStringLiteral("timelineZoomSlider"));
    zoomSlider_->setRange(0, kSliderSteps);
    zoomSlider_->setFixedWidth(150);
    zoomIn_ = new IconButton(QStringLiteral("add"), QStringLiteral("Acercar"), this);
    zoomIn_->setDiameter(30);
    zoomIn_->setObjectName(QStringLiteral("timelineZoomIn"));
    zoomLabel_ = new QPushButton(this);
    zoomLabel_->setObjectName(QStringLiteral("timelineZoomLabel"));
    zoomLabel_->setToolTip(QStringLiteral("Restablecer zoom"));
    zoomLabel_->setFlat(true);
    zoomLabel_->setCursor(Qt::PointingHandCursor);
    zoomLabel_->setFixedWidth(58);
    zoomLabel_->setStyleSheet(QStringLiteral("QPushButton { color: #FFD36E; font-weight: 700; border: none; }"
                                             "QPushButton:disabled { color: rgba(184,188,232,0.45); }"));
    header->addWidget(zoomOut_);
    header->addWidget(zoomSlider_);
    header->addWidget(zoomIn_);
    header->addWidget(zoomLabel_);
    root->addLayout(header);

    // Add chips and the hint.
    auto* adds = new QHBoxLayout;
    adds->setSpacing(8);
    addVideo_ = chip(QStringLiteral("video_call"), QStringLiteral("Agregar video"), this);
    addVideo_->setObjectName(QStringLiteral("timelineAddVideo"));
    addAudio_ = chip(QStringLiteral("library_music"), QStringLiteral("Agregar audio"), this);
    addAudio_->setObjectName(QStringLiteral("timelineAddAudio"));
    auto* hint = new QLabel(QStringLiteral("Mantén el clic y arrastra entre pistas"), this);
    hint->setStyleSheet(QStringLiteral("color: #B8BCE8; font-size: 12px;"));
    adds->addWidget(addVideo_);
    adds->addWidget(addAudio_);
    adds->addSpacing(6);
    adds->addWidget(hint, 1);
    root->addLayout(adds);

    // The overview and the detailed editor get the same state and cache, so both work from one
    // selection, one zoom and one set of thumbnails.
    overview_ = new TimelineOverview(*state_, *thumbnails_, this);
    root->addWidget(overview_);

    detailToggle_ = new QToolButton(this);
    detailToggle_->setObjectName(QStringLiteral("timelineDetailToggle"));
    detailToggle_->setText(QStringLiteral("Edición detallada de la pista seleccionada"));
    detailToggle_->setCheckable(true);
    detailToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    detailToggle_->setCursor(Qt::PointingHandCursor);
    detailToggle_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    detailToggle_->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: 600; background: rgba(255,255,255,0.05); border: none;"
        " border-radius: 8px; padding: 6px 10px; text-align: left; }"
        "QToolButton:hover { background: rgba(255,255,255,0.10); }"));
    root->addWidget(detailToggle_);
    detail_ = new TrackDetailEditor(*state_, *thumbnails_, this);
    root->addWidget(detail_);
    // The stretch takes the spare height, which keeps the rows at the top while the detailed
    // editor is hidden.
    root->addStretch(1);
    // Runs before toggled is connected; it gives the button its first icon and starts the panel
    // collapsed.
    setDetailExpanded(false);

    connect(detailToggle_, &QToolButton::toggled, this, &PremiumEditorTimeline::setDetailExpanded);
    // The two buttons use reciprocal factors, so one click out undoes one click in unless a zoom
    // limit gets in between.
    connect(zoomOut_, &QAbstractButton::clicked, this, [this] { zoomBy(1.0 / geometry::kZoomStep); });
    connect(zoomIn_, &QAbstractButton::clicked, this, [this] { zoomBy(geometry::kZoomStep); });
    connect(zoomLabel_, &QPushButton::clicked, this, [this] { state_->changeZoom(1.0); });
    // Meant for changes made by the user: refresh blocks this signal while it moves the slider
    // itself.
    connect(zoomSlider_, &QSlider::valueChanged, this,
            [this](int value) { state_->changeZoom(zoomForSliderValue(value)); });
    connect(addVideo_, &QPushButton::clicked, this, [this] {
        auto adding = session_.pickSecondaryVideo(false);
        Q_UNUSED(adding);
    });
    connect(addAudio_, &QPushButton::clicked, this, [this] {
        auto picking = session_.pickMusic();
        Q_UNUSED(picking);
    });
    // Both views send the track, the clip and a global position, so one slot serves them and the
    // menu is the same wherever it is opened.
    connect(overview_, &TimelineOverview::clipMenuRequested, this, &PremiumEditorTimeline::showClipContextMenu);
    connect(detail_, &TrackDetailEditor::clipMenuRequested, this, &PremiumEditorTimeline::showClipContextMenu);
    // The view's own refusals reach the editor's message bar.
    connect(state_, &TimelineViewState::message, &session_, &EditorSession::message);
    connect(state_, &TimelineViewState::changed, this, &PremiumEditorTimeline::refresh);
    // The header has had no changed signal yet, so it is filled once by hand. This has to stay
    // after the creation of the controls that refresh touches.
    refresh();
}

PremiumEditorTimeline::~PremiumEditorTimeline() = default;

// Serves as the slot of the toggle button and as a direct call. The button's check mark, its icon
// and the editor's visibility are set together here, so they agree whichever way the call came.
void PremiumEditorTimeline::setDetailExpanded(bool expanded) {
    {
        // On a direct call setChecked would emit toggled and run this method a second time; the
        // block stops that.
        const QSignalBlocker block(detailToggle_);
        detailToggle_->setChecked(expanded);
    }
    detailToggle_->setIcon(materialIcon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                        Qt::white, 20));
    detail_->setVisible(expanded);
}

// isVisibleTo asks whether the editor would show if this panel were shown, so the answer is right
// even while the panel itself is hidden. isVisible would report false then.
bool PremiumEditorTimeline::detailExpanded() const { return detail_->isVisibleTo(this); }

// Copies the state into the header after a change. It writes to the controls but sends nothing
// back to the state.
void PremiumEditorTimeline::refresh() {
    const bool ready = state_->ready();
    for (QWidget* w : {static_cast<QWidget*>(zoomOut_), static_cast<QWidget*>(zoomIn_),
                       static_cast<QWidget*>(zoomSlider_), static_cast<QWidget*>(zoomLabel_),
                       static_cast<QWidget*>(addVideo_), static_cast<QWidget*>(addAudio_)}) {
        w->setEnabled(ready);
    }
    const double zoom = state_->zoom();
    zoomLabel_->setText(geometry::zoomLabel(zoom));
    // Without the block, setValue would emit valueChanged and the slider's handler would call
    // changeZoom with the zoom rounded to a slider step, overwriting the exact value just read.
    const QSignalBlocker block(zoomSlider_);
    zoomSlider_->setValue(sliderValueFor(zoom));
}

// Works from the state's exact zoom and not from the slider position, so repeated clicks do not
// pick up the slider's rounding.
void PremiumEditorTimeline::zoomBy(double factor) { state_->changeZoom(state_->zoom() * factor); }

// The state supplies the entries and this method turns them into actions. An empty list means no
// menu appears.
void PremiumEditorTimeline::showClipContextMenu(const QString& trackId, const QString& clipId, QPoint globalPos) {
    const QList<ClipMenuEntry> entries = state_->openClipMenu(trackId, clipId);
    if (entries.isEmpty()) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("timelineClipMenu"));
    // popup returns at once, so the menu outlives this call and deletes itself when it closes. For
    // the same reason the lambdas below capture their values by copy.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    const QPointer<PremiumEditorTimeline> self(this);
    for (const ClipMenuEntry& entry : entries) {
        if (entry.isDivider()) {
            menu->addSeparator();
            continue;
        }
        // Qt menus show the text after a tab in the shortcut column, so the hint is lined up at
        // the right without registering a key.
        QAction* action = menu->addAction(entry.hint.isEmpty() ? entry.label : entry.label + u'\t' + entry.hint);
        action->setData(entry.value);
        action->setEnabled(entry.enabled);
        if (!entry.subtitle.isEmpty()) action->setToolTip(entry.subtitle);
        // The action remembers its clip: it acts on it even when the
        // selection changes while the menu is open.
        const QString value = entry.value;
        connect(action, &QAction::triggered, this, [self, value, trackId, clipId] {
            if (!self) return;
            // The properties entry is handled here because it opens a widget; other values go to
            // the state by name.
            if (value == QLatin1String("properties")) {
                self->showClipProperties(trackId, clipId);
            } else {
                self->state_->runClipMenuAction(value, trackId, clipId);
            }
        });
    }
    menu->popup(globalPos);
}

// Shows a card with the clip's name, its property lines and, if it has one, its source path. It
// does nothing when the clip can't be found, for instance because it was removed while the menu
// was open.
void PremiumEditorTimeline::showClipProperties(const QString& trackId, const QString& clipId) {
    const auto clip = state_->clip(trackId, clipId);
    if (!clip) return;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("timelineClipProperties"));
    card->setMaximumWidth(460);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(8);
    auto* title = new QLabel(clip->name(), card);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 700;"));
    layout->addWidget(title);
    for (const QString& line : clipPropertyLines(*clip)) {
        auto* label = new QLabel(line, card);
        label->setStyleSheet(QStringLiteral("color: #B8BCE8; font-size: 14px;"));
        layout->addWidget(label);
    }
    // The path is optional. It wraps and can be selected with mouse or keyboard, so a long one can
    // be read and copied.
    if (clip->sourceFile()) {
        auto* path = new QLabel(*clip->sourceFile(), card);
        path->setObjectName(QStringLiteral("timelineClipPath"));
        path->setWordWrap(true);
        path->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        path->setStyleSheet(QStringLiteral("color: white; font-size: 12px;"));
        layout->addWidget(path);
    }
    auto* close = new OutlinedButton(QStringLiteral("Cerrar"), card);
    layout->addSpacing(6);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, card, &QWidget::close);
    ModalOverlay::open(card, this);
}

// Each view's coordinates differ from this widget's, so the point is mapped before it is tested.
// The overview is asked first, and a point inside its viewport is settled there without consulting
// the detailed editor.
QString PremiumEditorTimeline::trackIdAt(QPoint point) const {
    QWidget* lanes = overview_->viewport();
    if (overview_->isVisible() && lanes->rect().contains(lanes->mapFrom(this, point))) {
        const QString target = overview_->dropTargetAt(lanes->mapFrom(this, point));
        // The new-track row has a target name of its own but is no existing track, so it is
        // reported as empty, like a point outside the lanes.
        return target == TimelineViewState::kNewTrackTarget ? QString() : target;
    }
    if (detail_->isVisible() && detail_->rect().contains(detail_->mapFrom(this, point)))
        return detail_->dropTargetAt(detail_->mapFrom(this, point));
    return {};
}

}  // namespace vorela
