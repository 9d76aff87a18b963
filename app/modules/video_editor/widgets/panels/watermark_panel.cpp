/*
 * Edits the session's open watermark draft through chips, a text field, two switches and four
 * sliders. A switch or slider takes shownElement(), changes one property on a copy and hands the
 * whole element to sendElement(), while the text goes its own way through setWatermarkText(). The
 * session's change signal then leads to refresh(), which reads the draft again and sets the
 * controls from it. Setting them can raise the same signals as the user does, so the switch and
 * slider handlers do nothing while refreshing() is true.
 */
#include "modules/video_editor/widgets/panels/watermark_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "ui/kit/buttons.h"

namespace vorela {

namespace {

// The element shown while none is chosen.
VideoWatermarkElement defaultElement() {
    // The values that have a slider lie inside the ranges in kSliders, for example an opacity of
    // 0.62 in 0.05 to 0.95 and a rotation of -0.3 in -1.35 to 1.35. Keep it so when changing
    // either side, or the slider could not show the default.
    return VideoWatermarkElement(VideoWatermarkElementFields{.text = QString(),
                                                             .x = 0.5,
                                                             .y = 0.5,
                                                             .sizeRatio = 0.085,
                                                             .rotation = -0.3,
                                                             .opacity = 0.62,
                                                             .outlineOnly = true,
                                                             .repeated = false,
                                                             .spacing = 0.3});
}

// `VideoSliderRow`s: label, range, the property they read and write.
struct MarkSlider {
    // The label is UTF-8 and also ends the slider's object name, so changing it changes the name
    // by which the slider is found.
    const char* label;
    double minimum;
    double maximum;
    double (VideoWatermarkElement::*read)() const;
    // Returns a changed copy and leaves the element passed in as it was.
    VideoWatermarkElement (*write)(const VideoWatermarkElement&, double);
};

// The order counts: the constructor builds one SliderRow per entry, and refresh() pairs
// sliders_[i] with kSliders[i] by index alone.
const MarkSlider kSliders[] = {
    {"Opacidad", 0.05, 0.95, &VideoWatermarkElement::opacity,
     [](const VideoWatermarkElement& e, double v) { return e.copyWith({.opacity = v}); }},
    {"Tamaño", 0.01, 0.8, &VideoWatermarkElement::sizeRatio,
     [](const VideoWatermarkElement& e, double v) { return e.copyWith({.sizeRatio = v}); }},
    {"Rotación", -1.35, 1.35, &VideoWatermarkElement::rotation,
     [](const VideoWatermarkElement& e, double v) { return e.copyWith({.rotation = v}); }},
    {"Espacio", 0.16, 0.58, &VideoWatermarkElement::spacing,
     [](const VideoWatermarkElement& e, double v) { return e.copyWith({.spacing = v}); }},
};

constexpr int kSliderSteps = 100;

}  // namespace

QString WatermarkPanel::chipLabel(const QString& text, int index) {
    const QString trimmed = text.trimmed();
    // For example, "  @ana " at index 0 gives "@ana", and a text of three spaces at index 2 gives
    // "Dato 3".
    return trimmed.isEmpty() ? QStringLiteral("Dato %1").arg(index + 1) : trimmed;
}

WatermarkPanel::WatermarkPanel(const VideoEditorContext& context, QWidget* parent) : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("WatermarkPanel"));
    column()->addWidget(panel_kit::title(QStringLiteral("Marca de agua interactiva"), this));
    column()->addWidget(panel_kit::hint(
        QStringLiteral("Igual que en fotos: agrega datos, muévelos sobre el video, cambia tamaño, opacidad, rotación o "
                       "repítelos."),
        this));

    auto* top = new QHBoxLayout;
    add_ = panel_kit::button(QStringLiteral("add"), QStringLiteral("Agregar dato"), true, this);
    removeSelected_ = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Eliminar seleccionado"), this);
    removeSelected_->setFilledBackground(true);
    top->addWidget(add_, 1);
    top->addWidget(removeSelected_);
    column()->addLayout(top);

    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    chipRow_ = new QWidget;
    chipLayout_ = new QHBoxLayout(chipRow_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(8);
    // This stretch stays last: rebuildChips() inserts each chip at its own index, in front of it,
    // which keeps the chips packed to the left.
    chipLayout_->addStretch(1);
    chipStrip_ = new QScrollArea(this);
    chipStrip_->setObjectName(QStringLiteral("watermarkChips"));
    chipStrip_->setWidget(chipRow_);
    chipStrip_->setWidgetResizable(true);
    chipStrip_->setFrameShape(QFrame::NoFrame);
    chipStrip_->setFixedHeight(46);
    chipStrip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipStrip_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column()->addWidget(chipStrip_);

    editor_ = new QWidget(this);
    auto* fields = new QVBoxLayout(editor_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(10);
    text_ = new QLineEdit(editor_);
    text_->setObjectName(QStringLiteral("watermarkText"));
    text_->setPlaceholderText(QStringLiteral("@usuario, ID, fecha, no compartir..."));
    // Focus changes are not signals of QLineEdit, so eventFilter() watches for them.
    text_->installEventFilter(this);
    fields->addWidget(text_);
    outline_ = new PanelSwitch(QStringLiteral("Solo borde, sin relleno"),
                               QStringLiteral("Transparente por dentro para no tapar el video."), editor_);
    repeated_ = new PanelSwitch(QStringLiteral("Repetir este dato"), QStringLiteral("Protección más fuerte contra recortes."),
                                editor_);
    fields->addWidget(outline_);
    fields->addWidget(repeated_);
    for (const MarkSlider& mark : kSliders) {
        auto* row = new QHBoxLayout;
        auto* label = panel_kit::heading(QString::fromUtf8(mark.label), editor_);
        label->setFont(panel_kit::font(13, QFont::Bold));
        label->setFixedWidth(74);
        auto* slider = new ValueSlider(mark.minimum, mark.maximum, kSliderSteps, editor_);
        slider->setObjectName(QStringLiteral("slider_") + QString::fromUtf8(mark.label));
        slider->setAccessibleName(QString::fromUtf8(mark.label));
        auto* value = panel_kit::hint(QString(), editor_);
        value->setFixedWidth(44);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
        row->addWidget(slider, 1);
        row->addWidget(value);
        fields->addLayout(row);
        // The function pointer is copied, so the handler does not hold on to the loop variable.
        const auto write = mark.write;
        connect(slider, &ValueSlider::moved, this, [this, write](double v) {
            if (!refreshing()) sendElement(write(shownElement(), v));
        });
        sliders_ << SliderRow{slider, value};
    }
    column()->addWidget(editor_);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    removeAll_ = panel_kit::button(QStringLiteral("layers_clear"), QStringLiteral("Quitar todo"), false, this);
    apply_ = panel_kit::button(QStringLiteral("check"), QStringLiteral("Aplicar"), true, this);
    bottom->addWidget(removeAll_, 1);
    bottom->addWidget(apply_, 1);
    column()->addLayout(bottom);
    column()->addStretch(1);

    connect(add_, &QPushButton::clicked, this, [this] { session().addVideoWatermark(); });
    connect(removeSelected_, &QAbstractButton::clicked, this, [this] { session().removeSelectedVideoWatermark(); });
    connect(removeAll_, &QPushButton::clicked, this, [this] { session().removeAllVideoWatermarks(); });
    connect(apply_, &QPushButton::clicked, this, [this] { session().finishWatermarkEditing(); });
    // textEdited is raised by typing but not by setText(), so this handler needs no refreshing()
    // check, unlike the switches below.
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) { session().setWatermarkText(text); });
    connect(outline_, &QAbstractButton::toggled, this, [this](bool on) {
        // toggled is also raised by setChecked(), which refresh() calls. Without the check,
        // showing an element would send it back to the session as an edit.
        if (!refreshing()) sendElement(shownElement().copyWith({.outlineOnly = on}));
    });
    connect(repeated_, &QAbstractButton::toggled, this, [this](bool on) {
        if (!refreshing()) sendElement(shownElement().copyWith({.repeated = on}));
    });
    refreshNow();
}

bool WatermarkPanel::eventFilter(QObject* watched, QEvent* event) {
    // While the text field has the keyboard, editor shortcuts stay off.
    if (watched == text_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // FocusIn turns the flag on and FocusOut turns it off. The event is still passed on below,
        // so the field handles its focus as usual.
        session().setTextEditing(event->type() == QEvent::FocusIn);
    }
    return ToolPanelBase::eventFilter(watched, event);
}

VideoWatermarkElement WatermarkPanel::shownElement() const {
    // Reads the session at each call, so an edit starts from the element as it is now and not from
    // the one last shown.
    return session().selectedVideoWatermark().value_or(defaultElement());
}

void WatermarkPanel::sendElement(const VideoWatermarkElement& element) {
    session().updateSelectedVideoWatermark(element);
}

void WatermarkPanel::rebuildChips(const QStringList& labels) {
    // Refreshes come often, also from playback, and mostly leave the labels alone, so the chips
    // are kept. This matters for clicks too: choosing another element changes no label, so the
    // clicked chip is not deleted while its own clicked signal is still running.
    if (labels == chipLabels_) return;
    chipLabels_ = labels;
    // Deleting a widget also takes it out of its layout, so only the stretch is left and the new
    // chips can be inserted from index 0.
    qDeleteAll(chips_);
    chips_.clear();
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new SmallChoiceChip(labels[i], chipRow_);
        // The handler keeps the position, not the element. Adding or removing an element changes
        // the length of the label list, which forces a rebuild, so the positions stay in step with
        // the draft even when two labels are equal.
        connect(chip, &QAbstractButton::clicked, this, [this, i] { session().selectVideoWatermark(i); });
        chipLayout_->insertWidget(i, chip);
        chips_ << chip;
    }
}

void WatermarkPanel::refresh() {
    const bool isReady = ready();
    const auto& draft = session().drafts().watermark;
    const QList<VideoWatermarkElement> elements = draft ? draft->elements : QList<VideoWatermarkElement>{};
    // With no open draft the list is empty and -1 matches no chip.
    const int selected = draft ? draft->selected : -1;

    QStringList labels;
    bool anyText = false;
    for (int i = 0; i < elements.size(); ++i) {
        labels << chipLabel(elements[i].text(), i);
        // Text made of spaces does not count. With the texts " " and "@ana" the labels are "Dato
        // 1" and "@ana", and anyText is true because of the second one.
        anyText = anyText || !elements[i].text().trimmed().isEmpty();
    }
    // Must come before the loop below, which walks chips_ and expects one chip for each element.
    rebuildChips(labels);
    for (int i = 0; i < chips_.size(); ++i) {
        chips_[i]->setSelected(i == selected);
        chips_[i]->setEnabled(isReady);
    }
    // With no elements the chips and the editor are hidden; the controls below are still set, from
    // the default element.
    chipStrip_->setVisible(!elements.isEmpty());
    editor_->setVisible(!elements.isEmpty());

    const VideoWatermarkElement shown = shownElement();
    const QString text = draft ? draft->text : QString();
    // setText() moves the cursor to the end, so it is skipped when the text is already the same.
    // Otherwise each typed letter, coming back through the session, would throw the cursor out of
    // the middle of a word.
    if (text_->text() != text) text_->setText(text);
    outline_->setChecked(shown.outlineOnly());
    repeated_->setChecked(shown.repeated());
    for (qsizetype i = 0; i < sliders_.size(); ++i) {
        // Calls the getter that the table holds for this row on the shown element.
        const double value = (shown.*kSliders[i].read)();
        sliders_[i].slider->setValueQuietly(value);
        // The number is read back from the slider, so it tells the position the slider really
        // took.
        sliders_[i].value->setText(QString::number(sliders_[i].slider->realValue(), 'f', 2));
    }
    for (QWidget* control : std::initializer_list<QWidget*>{text_, outline_, repeated_}) control->setEnabled(isReady);
    for (const SliderRow& row : sliders_) row.slider->setEnabled(isReady);
    add_->setEnabled(isReady);
    removeSelected_->setEnabled(isReady && !elements.isEmpty());
    removeAll_->setEnabled(isReady && !elements.isEmpty());
    // One element with real text is enough to apply, even if others are still blank.
    apply_->setEnabled(isReady && anyText);
}

}  // namespace vorela
