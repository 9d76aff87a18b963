/*
 * Builds the audio tool from four collapsible sections (source, volume, placement and effects)
 * with preview and apply buttons below. The controls write through the session's audio settings,
 * and refresh() reads the effective settings back and sets every control from them, so the widgets
 * hold no audio state of their own. Handlers that could fire while refresh() sets values check
 * refreshing() first, or showing a value would count as an edit. Offsets and trim ranges are
 * worked out by a MusicPlacement built afresh from the current settings.
 */
#include "modules/video_editor/widgets/panels/audio_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "modules/video_editor/controllers/music_placement.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/audio_effects_panel.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {

// Seconds moved by one click on a card's minus or plus button; the button texts name the same 0,1
// s.
constexpr double kStep = 0.1;

QVBoxLayout* bodyColumn(QWidget* body) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(8);
    return column;
}

QLabel* valueLabel(QWidget* parent) {
    auto* label = panel_kit::hint(QString(), parent);
    // Reserves room for the text, so that the slider beside it does not change width when a short
    // time gains a digit.
    label->setMinimumWidth(44);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Rounds to the nearest whole percent: 0.456 becomes "46%".
QString percent(double level) { return QString::number(std::lround(level * 100)) + QStringLiteral("%"); }

}  // namespace

DesktopAudioToolPanel::DesktopAudioToolPanel(const VideoEditorContext& context, QWidget* parent)
    : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("DesktopAudioToolPanel"));
    column()->addWidget(panel_kit::title(QStringLiteral("Audio"), this));
    editing_ = panel_kit::hint(QString(), this);
    column()->addWidget(editing_);

    // Created before the table below, which takes it as the body of the last section.
    effects_ = new AudioEffectsPanel(session(), nullptr);
    // The order matters: this constructor and refresh() address the sections by index, 0 for
    // source up to 3 for effects. Building the table also runs the build methods, which create the
    // controls that refresh() later uses. Inserting a section means adjusting those indexes.
    const struct {
        const char* key;
        const char* glyph;
        const char* title;
        QWidget* body;
    } sections[] = {
        {"source", "library_music", "Agregar o quitar audio", buildSource()},
        {"volume", "volume_up", "Volumen", buildVolume()},
        {"placement", "tune", "Posición y recorte", buildPlacement()},
        {"effects", "graphic_eq", "Efectos de voz", effects_},
    };
    for (const auto& s : sections) {
        auto* section = new CollapsibleSection(QString::fromLatin1(s.key), QString::fromLatin1(s.glyph),
                                               QString::fromUtf8(s.title), s.body, this);
        const QString key = section->key();
        // Opening is left to toggleSection(), because the sections depend on each other here.
        connect(section, &CollapsibleSection::headerClicked, this, [this, key] { toggleSection(key); });
        column()->addWidget(section);
        sections_ << section;
    }
    // These two subtitles never change; those of sections 0 and 3 depend on the music and the
    // effects and are set in refresh().
    sections_[1]->setSubtitle(QStringLiteral("Video, música y silencio rápido"));
    sections_[2]->setSubtitle(QStringLiteral("Coloca el audio con precisión y elige el fragmento"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    listen_ = panel_kit::button(QStringLiteral("play_arrow"), QStringLiteral("Vista previa"), false, this);
    listen_->setObjectName(QStringLiteral("audioPreviewButton"));
    apply_ = panel_kit::button(QStringLiteral("check"), QStringLiteral("Aplicar"), true, this);
    buttons->addWidget(listen_, 1);
    buttons->addWidget(apply_, 1);
    column()->addLayout(buttons);
    column()->addStretch(1);

    connect(listen_, &QPushButton::clicked, this, [this] { playback().toggleAudioPreview(); });
    connect(apply_, &QPushButton::clicked, this, [this] { session().applyAudioAndClose(); });
    // Has to come last, since refresh() touches the controls of every section and both buttons.
    refreshNow();
}

QWidget* DesktopAudioToolPanel::buildSource() {
    auto* body = new QWidget;
    auto* row = new QHBoxLayout;
    pick_ = panel_kit::button(QStringLiteral("add"), QStringLiteral("Agregar audio"), true, body);
    removeMusic_ = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Quitar audio"), body);
    removeMusic_->setFilledBackground(true);
    row->addWidget(pick_, 1);
    row->addWidget(removeMusic_);
    bodyColumn(body)->addLayout(row);
    connect(pick_, &QPushButton::clicked, this, [this] {
        // The handler does not use the result. The panel shows the picked file once a refresh
        // finds it in the settings.
        auto picking = session().pickMusic();
        Q_UNUSED(picking);
    });
    connect(removeMusic_, &QAbstractButton::clicked, this, [this] { session().removeMusic(); });
    return body;
}

QWidget* DesktopAudioToolPanel::buildVolume() {
    auto* body = new QWidget;
    QVBoxLayout* column = bodyColumn(body);
    auto* videoRow = new QHBoxLayout;
    videoVolumeText_ = panel_kit::heading(QString(), body);
    mute_ = new IconButton(QStringLiteral("volume_off"), QStringLiteral("Silenciar video"), body);
    mute_->setFilledBackground(true);
    videoRow->addWidget(videoVolumeText_, 1);
    videoRow->addWidget(mute_);
    column->addLayout(videoRow);
    videoVolume_ = new ValueSlider(0, 1, 100, body);
    videoVolume_->setObjectName(QStringLiteral("videoVolumeSlider"));
    column->addWidget(videoVolume_);
    musicVolumeText_ = panel_kit::heading(QString(), body);
    column->addWidget(musicVolumeText_);
    musicVolume_ = new ValueSlider(0, 1, 100, body);
    musicVolume_->setObjectName(QStringLiteral("musicVolumeSlider"));
    column->addWidget(musicVolume_);

    connect(mute_, &QAbstractButton::clicked, this, [this] {
        auto muting = session().muteVideo();
        Q_UNUSED(muting);
    });
    // Each volume slider passes a key of its own with every move, which keeps edits of the video
    // volume and the music volume apart.
    connect(videoVolume_, &ValueSlider::moved, this, [this](double v) {
        if (!refreshing())
            session().editAudioSettings([v](EditorAudioState& a) { a.videoVolume = v; }, QStringLiteral("videoVolume"));
    });
    connect(musicVolume_, &ValueSlider::moved, this, [this](double v) {
        if (!refreshing())
            session().editAudioSettings([v](EditorAudioState& a) { a.musicVolume = v; }, QStringLiteral("musicVolume"));
    });
    return body;
}

QWidget* DesktopAudioToolPanel::buildPlacement() {
    placement_ = new QWidget;
    QVBoxLayout* column = bodyColumn(placement_);
    column->addWidget(panel_kit::heading(QStringLiteral("Posición en el proyecto"), placement_));
    placementText_ = panel_kit::hint(QString(), placement_);
    column->addWidget(placementText_);
    entry_ = new ValueCard(QStringLiteral("Entrada"), QStringLiteral("Restar 0,1 s"), QStringLiteral("Sumar 0,1 s"), placement_);
    entry_->setObjectName(QStringLiteral("entryCard"));
    column->addWidget(entry_);
    auto* offsetRow = new QHBoxLayout;
    // The range 0 to 1 is only a start value. refresh() replaces it with the length of the video,
    // and does the same for the two trim sliders with the length of the music.
    offset_ = new ValueSlider(0, 1, 10, placement_);
    offset_->setObjectName(QStringLiteral("offsetSlider"));
    offsetValue_ = valueLabel(placement_);
    offsetRow->addWidget(offset_, 1);
    offsetRow->addWidget(offsetValue_);
    column->addLayout(offsetRow);
    auto* ends = new QHBoxLayout;
    atStart_ = panel_kit::button(QStringLiteral("first_page"), QStringLiteral("Al inicio"), false, placement_);
    atEnd_ = panel_kit::button(QStringLiteral("last_page"), QStringLiteral("Al final"), false, placement_);
    ends->addWidget(atStart_, 1);
    ends->addWidget(atEnd_, 1);
    column->addLayout(ends);
    column->addWidget(panel_kit::divider(placement_));
    column->addWidget(panel_kit::heading(QStringLiteral("Recortar fragmento"), placement_));
    fragmentText_ = panel_kit::hint(QString(), placement_);
    column->addWidget(fragmentText_);
    musicStart_ = new ValueCard(QStringLiteral("Inicio del audio"), QStringLiteral("Restar 0,1 s"),
                                QStringLiteral("Sumar 0,1 s"), placement_);
    musicStart_->setObjectName(QStringLiteral("musicStartCard"));
    column->addWidget(musicStart_);
    musicStartSlider_ = new ValueSlider(0, 1, 10, placement_);
    musicStartSlider_->setObjectName(QStringLiteral("musicStartSlider"));
    column->addWidget(musicStartSlider_);
    musicEnd_ = new ValueCard(QStringLiteral("Final del audio"), QStringLiteral("Restar 0,1 s"),
                              QStringLiteral("Sumar 0,1 s"), placement_);
    musicEnd_->setObjectName(QStringLiteral("musicEndCard"));
    column->addWidget(musicEnd_);
    musicEndSlider_ = new ValueSlider(0, 1, 10, placement_);
    musicEndSlider_->setObjectName(QStringLiteral("musicEndSlider"));
    column->addWidget(musicEndSlider_);
    wholeFile_ = panel_kit::button(QStringLiteral("unfold_more"), QStringLiteral("Usar audio completo"), false, placement_);
    column->addWidget(wholeFile_);
    loop_ = new PanelSwitch(QStringLiteral("Repetir música"), QStringLiteral("Repite el fragmento hasta cubrir el proyecto."),
                            placement_);
    column->addWidget(loop_);

    // Evaluated anew on every click. A MusicPlacement built once here would keep the lengths and
    // offset from the moment the panel was created, and repeated clicks would all step from that
    // same offset.
    const auto placement = [this] {
        const EditorAudioState& a = session().effectiveAudioSettings();
        return MusicPlacement(session().loadedVideoSeconds(), a.musicDurationSeconds, a.musicTrimRange,
                              a.musicOffsetSeconds);
    };
    connect(entry_, &ValueCard::minusClicked, this, [this, placement] { setOffset(placement().steppedOffset(-kStep)); });
    connect(entry_, &ValueCard::plusClicked, this, [this, placement] { setOffset(placement().steppedOffset(kStep)); });
    connect(offset_, &ValueSlider::moved, this, [this](double v) { setOffset(v); });
    connect(atStart_, &QPushButton::clicked, this, [this] { setOffset(0); });
    // The end position depends on both the video and the music fragment, so it is computed when
    // clicked, whereas the start is simply 0.
    connect(atEnd_, &QPushButton::clicked, this, [this, placement] { setOffset(placement().offsetAtEnd()); });
    // Changing one end still stores both, because MusicPlacement returns the whole range for each
    // step or slider move. Buttons, sliders and "Usar audio completo" thus share one way of
    // writing.
    const auto setRange = [this](TimeRange r) { setMusicRange(r.start, r.end); };
    connect(musicStart_, &ValueCard::minusClicked, this, [placement, setRange] { setRange(placement().steppedStart(-kStep)); });
    connect(musicStart_, &ValueCard::plusClicked, this, [placement, setRange] { setRange(placement().steppedStart(kStep)); });
    connect(musicStartSlider_, &ValueSlider::moved, this, [placement, setRange](double v) { setRange(placement().withStart(v)); });
    connect(musicEnd_, &ValueCard::minusClicked, this, [placement, setRange] { setRange(placement().steppedEnd(-kStep)); });
    connect(musicEnd_, &ValueCard::plusClicked, this, [placement, setRange] { setRange(placement().steppedEnd(kStep)); });
    connect(musicEndSlider_, &ValueSlider::moved, this, [placement, setRange](double v) { setRange(placement().withEnd(v)); });
    connect(wholeFile_, &QPushButton::clicked, this, [placement, setRange] { setRange(placement().wholeFile()); });
    connect(loop_, &QAbstractButton::toggled, this, [this](bool on) {
        // The check is needed because refresh() calls setChecked(), and Qt emits toggled whenever
        // that changes the state.
        if (!refreshing()) session().editAudioSettings([on](EditorAudioState& a) { a.loopMusic = on; });
    });
    return placement_;
}

// The single path for offset changes: the card, the slider and both end buttons come through here
// with the same merge key. The value is stored as given, so callers pass one that is already in
// range.
void DesktopAudioToolPanel::setOffset(double seconds) {
    if (refreshing()) return;
    session().editAudioSettings([seconds](EditorAudioState& a) { a.musicOffsetSeconds = seconds; },
                                QStringLiteral("musicOffset"));
}

// Writes start and end in one edit, so the settings never hold a new start beside an old end. Like
// the offset, the range is expected to be worked out already.
void DesktopAudioToolPanel::setMusicRange(double start, double end) {
    if (refreshing()) return;
    session().editAudioSettings([start, end](EditorAudioState& a) { a.musicTrimRange = {start, end}; },
                                QStringLiteral("musicTrim"));
}

QString DesktopAudioToolPanel::openSection() const {
    // At most one section is opened by toggleSection(), so the first open one is the answer; an
    // empty key means that all are closed.
    for (const CollapsibleSection* section : sections_)
        if (section->isOpen()) return section->key();
    return {};
}

void DesktopAudioToolPanel::toggleSection(const QString& key) {
    if (!ready()) return;
    // Decided before the loop, because the loop changes which section is open. With "volume" open,
    // a click on "volume" gives false and closes everything, while a click on "effects" gives
    // true, opens that one and closes "volume".
    const bool opening = openSection() != key;
    for (CollapsibleSection* section : sections_) section->setOpen(opening && section->key() == key);
}

void DesktopAudioToolPanel::refresh() {
    const bool isReady = ready();
    // The controls show the effective settings, while the clip's name and the number of effects
    // come from the draft itself, which may be absent.
    const EditorAudioState& audio = session().effectiveAudioSettings();
    const bool hasMusic = audio.musicFile.has_value();
    const auto& draft = session().drafts().audio;
    // No clip is found when there is no draft, when the draft has no target or when the clip has
    // left the timeline. All three cases show the hint to select one.
    const auto clip = draft && draft->target ? session().timelineClipById(draft->target->clipId) : std::nullopt;
    editing_->setText(clip ? QStringLiteral("Editando: ") + clip->name()
                           : QStringLiteral("Selecciona un clip en el timeline para editar su sonido."));

    // Only the headers are disabled, so a section that is open stays open while the tool is not
    // ready; the controls inside are disabled one by one below.
    for (CollapsibleSection* section : sections_) section->header()->setEnabled(isReady);
    sections_[0]->setSubtitle(hasMusic ? clipNameForFile(*audio.musicFile) : QStringLiteral("Añade una pista musical al proyecto"));
    const int effectCount = draft ? int(draft->effectChain.size()) : 0;
    sections_[3]->setSubtitle(effectCount > 0 ? QString::number(effectCount) + QStringLiteral(" efecto(s) activo(s)")
                                              : QStringLiteral("Robot, helio, demonio, radio, eco y más"));

    pick_->setEnabled(isReady);
    // Removing needs a music file, while adding one is possible without.
    removeMusic_->setEnabled(isReady && hasMusic);

    videoVolumeText_->setText(QStringLiteral("Volumen del video: ") + percent(audio.videoVolume));
    musicVolumeText_->setText(QStringLiteral("Volumen de música: ") + percent(audio.musicVolume));
    // Set quietly, so that showing the stored volume does not come back as a move of the slider.
    videoVolume_->setValueQuietly(audio.videoVolume);
    musicVolume_->setValueQuietly(audio.musicVolume);
    mute_->setEnabled(isReady);
    videoVolume_->setEnabled(isReady);
    // The music volume has nothing to act on without a file, so it stays disabled even when the
    // tool is ready.
    musicVolume_->setEnabled(isReady && hasMusic);

    // Everything shown below about placement comes from this one object and not from the raw
    // settings, so the text, the cards and the sliders describe the same fragment.
    const MusicPlacement m(session().loadedVideoSeconds(), audio.musicDurationSeconds, audio.musicTrimRange,
                           audio.musicOffsetSeconds);
    const TimeRange range = m.range();
    // The end is the offset plus the length of the fragment: music placed at 5 s with a 20 s
    // fragment ends at 25 s. Repetition by the loop switch is not counted in this text.
    placementText_->setText(QStringLiteral("La música comienza en ") + panel_kit::minutesSeconds(m.offset()) +
                            QStringLiteral(" y termina aproximadamente en ") +
                            panel_kit::minutesSeconds(m.offset() + m.length()) + QStringLiteral("."));
    entry_->setValueText(panel_kit::minutesSeconds(m.offset()));
    // The range goes first because it depends on the loaded video and may have changed since the
    // last refresh; the offset is then placed on the new scale.
    offset_->setRange(0, m.videoSeconds(), MusicPlacement::sliderSteps(m.videoSeconds()));
    offset_->setValueQuietly(m.offset());
    // Read back from the slider, so the label beside it tells the position the handle really has.
    offsetValue_->setText(panel_kit::minutesSeconds(offset_->realValue()));
    fragmentText_->setText(QStringLiteral("Duración: ") + panel_kit::minutesSeconds(m.length()));
    musicStart_->setValueText(panel_kit::minutesSeconds(range.start));
    musicEnd_->setValueText(panel_kit::minutesSeconds(range.end));
    // Both trim sliders span the whole music file and not just the fragment, so equal positions
    // mean equal times and the fragment can be widened again.
    for (ValueSlider* slider : {musicStartSlider_, musicEndSlider_})
        slider->setRange(0, m.musicSeconds(), MusicPlacement::sliderSteps(m.musicSeconds()));
    musicStartSlider_->setValueQuietly(range.start);
    musicEndSlider_->setValueQuietly(range.end);
    loop_->setChecked(audio.loopMusic);
    // Disabling the body covers every placement control at once, so none of them needs its own
    // check for missing music.
    placement_->setEnabled(isReady && hasMusic);

    // The effects panel does not refresh itself; it follows the draft only through this call.
    effects_->refresh(isReady);
    // The button's text and icon follow the player's state at each refresh, not the click, so they
    // also turn back when playback ended by itself and a refresh follows.
    const bool listening = playback().isPlaying();
    listen_->setText(listening ? QStringLiteral("Detener") : QStringLiteral("Vista previa"));
    listen_->setIcon(materialIcon(listening ? QStringLiteral("stop") : QStringLiteral("play_arrow"),
                                  QColor::fromRgba(0xFFFFD36E), 20));
    listen_->setEnabled(isReady);
    apply_->setEnabled(isReady);
}

}  // namespace vorela
