/*
 * Builds one collapsible section of toggle chips per group in the effect catalogue, plus a row of
 * deletable chips for the chain in use. Clicks and slider moves go straight to the session and
 * change no chip here; the panel shows the result when refresh() reads the audio draft again. The
 * constructor therefore creates each control once, while refresh() rebuilds only the chain chips
 * and otherwise sets values and visibility. The refreshing_ flag keeps slider signals raised
 * during a refresh from being sent back as edits.
 */
#include "modules/video_editor/widgets/panels/audio_effects_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "modules/video_editor/services/audio_effects.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"

namespace vorela {

namespace {

// A labelled slider line: title, slider, value text.
QWidget* sliderRow(const QString& title, ValueSlider* slider, QLabel* value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* name = panel_kit::heading(title, row);
    name->setFont(panel_kit::font(13, QFont::Bold));
    top->addWidget(name, 1);
    top->addWidget(value);
    column->addLayout(top);
    // The slider was created with the panel as its parent and moves into the row here, so hiding
    // the row hides the slider and its labels together.
    slider->setParent(row);
    column->addWidget(slider);
    return row;
}

QString effectLabel(const QString& id) {
    for (const AudioEffectDefinition& effect : audioEffectCatalogue())
        if (effect.id == id) return effect.label;
    // An id that is not in the catalogue is shown as it is, so its chip still has a text and can
    // be deleted.
    return id;
}

// Matches the catalogue's group names letter for letter. A renamed or new group gets the last
// glyph.
const char* groupGlyph(const QString& group) {
    if (group == QLatin1String("Volumen y dinámica")) return "equalizer";
    if (group == QLatin1String("Transiciones")) return "trending_up";
    if (group == QLatin1String("Voz y limpieza")) return "record_voice_over";
    if (group == QLatin1String("Ambiente")) return "surround_sound";
    if (group == QLatin1String("Cambio de voz")) return "face_retouching_natural";
    if (group == QLatin1String("Creativos")) return "auto_awesome";
    return "spatial_audio";
}

}  // namespace

AudioEffectsPanel::AudioEffectsPanel(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("AudioEffectsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 12);
    column->setSpacing(10);
    header_ = panel_kit::heading(QString(), this);
    column->addWidget(header_);

    chainBox_ = new QWidget(this);
    auto* chainColumn = new QVBoxLayout(chainBox_);
    chainColumn->setContentsMargins(0, 0, 0, 0);
    chainColumn->addWidget(panel_kit::hint(QStringLiteral("Cadena de efectos"), chainBox_));
    auto* chainChips = new QWidget(chainBox_);
    chainFlow_ = new FlowLayout(chainChips, 6);
    chainColumn->addWidget(chainChips);
    column->addWidget(chainBox_);

    // 39 steps over 7.8 seconds make 0.2 s each; the echo slider's 17 steps over 0.85 make 0.05
    // each.
    fadeIn_ = new ValueSlider(0.2, 8.0, 39, this);
    fadeOut_ = new ValueSlider(0.2, 8.0, 39, this);
    echo_ = new ValueSlider(0.15, 1.0, 17, this);
    fadeIn_->setObjectName(QStringLiteral("fadeInSlider"));
    fadeOut_->setObjectName(QStringLiteral("fadeOutSlider"));
    echo_->setObjectName(QStringLiteral("echoSlider"));
    fadeInValue_ = panel_kit::hint(QString(), this);
    fadeOutValue_ = panel_kit::hint(QString(), this);
    echoValue_ = panel_kit::hint(QString(), this);

    QString currentGroup;
    FlowLayout* flow = nullptr;
    QVBoxLayout* groupColumn = nullptr;
    for (const AudioEffectDefinition& effect : audioEffectCatalogue()) {
        // A new section starts whenever the group differs from the previous entry's, so effects of
        // one group must stand next to each other in the catalogue; otherwise the group would
        // appear twice. The first entry needs a group name, because flow is null until a section
        // exists.
        if (effect.group != currentGroup) {
            currentGroup = effect.group;
            auto* body = new QWidget;
            groupColumn = new QVBoxLayout(body);
            groupColumn->setContentsMargins(10, 0, 10, 10);
            auto* chips = new QWidget(body);
            flow = new FlowLayout(chips, 6);
            groupColumn->addWidget(chips);
            auto* group = new CollapsibleSection(effect.group, QString::fromLatin1(groupGlyph(effect.group)), effect.group,
                                                 body, this);
            group->setSubtitle(QString());
            // These sections open and close independently of each other.
            connect(group, &CollapsibleSection::headerClicked, group, [group] { group->setOpen(!group->isOpen()); });
            column->addWidget(group);
            groups_ << group;
            // The setting rows are created only along with their groups. refresh() uses all three
            // without a null check, so the catalogue must contain both "Transiciones" and
            // "Ambiente".
            if (effect.group == QLatin1String("Transiciones")) {
                fadeInRow_ = sliderRow(QStringLiteral("Fade in"), fadeIn_, fadeInValue_, body);
                fadeOutRow_ = sliderRow(QStringLiteral("Fade out"), fadeOut_, fadeOutValue_, body);
                groupColumn->addWidget(fadeInRow_);
                groupColumn->addWidget(fadeOutRow_);
            } else if (effect.group == QLatin1String("Ambiente")) {
                echoRow_ = sliderRow(QStringLiteral("Intensidad del eco"), echo_, echoValue_, body);
                groupColumn->addWidget(echoRow_);
            }
        }
        auto* chip = new SmallChoiceChip(effect.label, flow->parentWidget());
        chip->setObjectName(QStringLiteral("effect_") + effect.id);
        // The lambda outlives the loop, so it holds its own copy of the id instead of a reference
        // to the entry.
        const QString id = effect.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { session_.toggleAudioEffect(id); });
        flow->addWidget(chip);
        effectChips_.insert(effect.id, chip);
    }
    column->addWidget(panel_kit::hint(QStringLiteral("Los efectos se procesan en el orden mostrado en la cadena."), this));

    // Both fades go to the session in one call, whichever slider moved.
    const auto fades = [this] {
        if (!refreshing_) session_.setAudioFades(fadeIn_->realValue(), fadeOut_->realValue());
    };
    connect(fadeIn_, &ValueSlider::moved, this, fades);
    connect(fadeOut_, &ValueSlider::moved, this, fades);
    connect(echo_, &ValueSlider::moved, this, [this](double v) {
        if (!refreshing_) session_.setAudioEchoStrength(v);
    });
}

void AudioEffectsPanel::refresh(bool ready) {
    // Set before any control is touched and cleared as the last step, so the slider handlers
    // ignore everything in between.
    refreshing_ = true;
    setEnabled(ready);
    const auto& draft = session_.drafts().audio;
    // The clip is looked up by id on each refresh, because it may have left the timeline while the
    // draft is open; the header then asks for a selection.
    const auto clip = draft && draft->target ? session_.timelineClipById(draft->target->clipId) : std::nullopt;
    header_->setText(clip ? QStringLiteral("Efectos para: ") + clip->name()
                          : QStringLiteral("Selecciona un clip en el timeline"));
    const QStringList chain = draft ? draft->effectChain : QStringList{};

    // Chips are rebuilt only when the ids or their order changed. Moving a fade slider leaves the
    // chain equal, so the chips survive the refreshes of a drag.
    if (chain != chainShown_) {
        chainShown_ = chain;
        qDeleteAll(chainChips_);
        chainChips_.clear();
        for (const QString& id : chain) {
            auto* chip = new SmallChoiceChip(effectLabel(id), chainFlow_->parentWidget(), true);
            chip->setSelected(true);
            chip->setObjectName(QStringLiteral("chain_") + id);
            connect(chip, &SmallChoiceChip::deleteRequested, this, [this, id] { session_.removeAudioEffect(id); });
            chainFlow_->addWidget(chip);
            // Qt keeps a child hidden when it is added to a parent that is already visible, so
            // each new chip has to be shown explicitly.
            chip->show();
            chainChips_ << chip;
        }
        chainFlow_->parentWidget()->updateGeometry();
    }
    chainBox_->setVisible(!chain.isEmpty());
    // The chips' selected look comes from the chain alone, so an effect removed through its chain
    // chip is also deselected in its group.
    for (auto it = effectChips_.cbegin(); it != effectChips_.cend(); ++it) it.value()->setSelected(chain.contains(it.key()));

    // Without a draft the sliders rest at these values; nothing is written to the session.
    const double fadeIn = draft ? draft->fadeInSeconds : 1.0;
    const double fadeOut = draft ? draft->fadeOutSeconds : 1.0;
    const double echo = draft ? draft->echoStrength : 0.35;
    fadeIn_->setValueQuietly(fadeIn);
    fadeOut_->setValueQuietly(fadeOut);
    echo_->setValueQuietly(echo);
    // The labels read the slider back instead of the draft, so text and handle agree. An echo
    // value of 0.35 shows as "35%".
    fadeInValue_->setText(QString::number(fadeIn_->realValue(), 'f', 1) + QStringLiteral(" s"));
    fadeOutValue_->setText(QString::number(fadeOut_->realValue(), 'f', 1) + QStringLiteral(" s"));
    echoValue_->setText(QString::number(std::lround(echo_->realValue() * 100)) + QStringLiteral("%"));
    // A setting is shown only while its effect is in the chain.
    fadeInRow_->setVisible(chain.contains(QStringLiteral("fadeIn")));
    fadeOutRow_->setVisible(chain.contains(QStringLiteral("fadeOut")));
    echoRow_->setVisible(chain.contains(QStringLiteral("echo")));
    refreshing_ = false;
}

}  // namespace vorela
