/*
 * Lets the user edit a list of text marks over a photo and hands the final list to a callback when
 * the screen closes. Controls, chips and pointer gestures all work the same way: a
 * watermark_editor function makes a new state from state_, and setState() stores it and refreshes
 * every control from it. Because that refresh itself makes check boxes and sliders emit signals,
 * refreshing_ keeps them from writing back. The photo is decoded in the background, and the marks
 * can be edited before it arrives.
 */
#include "modules/photo_editor/screens/watermark_editor_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/theme/palette.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/watermark_geometry.h"
#include "modules/photo_editor/widgets/panel_slider.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "modules/photo_editor/widgets/watermark_preview_painter.h"
#include "ui/kit/buttons.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/title_bar.h"

namespace vorela {
namespace {

constexpr int kChipMaxWidth = 180;

// The sliders are integer based, so each one runs from 0 to this value and is mapped to the range
// of its row.
constexpr int kSliderSteps = 1000;

// Ties a slider to one number of a mark. The member pointer lets the same code read and write
// whichever field the row names.
struct WatermarkSliderRow {
    const char* label;
    double minimum;
    double maximum;
    double WatermarkElement::*field;
};

// The order matters: sliders_ and sliderValues_ are filled in this order and setState() pairs them
// with the rows by index. The handlers keep pointers to the rows, which works because the table
// has static storage.
const WatermarkSliderRow kRows[] = {
    {"Opacidad", 0.05, 0.9, &WatermarkElement::opacity},
    {"Tamaño", 0.008, 0.8, &WatermarkElement::sizeRatio},
    {"Rotación", -1.35, 1.35, &WatermarkElement::rotation},
    {"Espacio", 0.16, 0.58, &WatermarkElement::spacing},
};

// The photo with the marks; the pointer moves the selected mark.
class WatermarkPreviewArea : public QWidget {
public:
    explicit WatermarkPreviewArea(WatermarkEditorScreen* screen) : QWidget(screen), screen_(screen) {
        setObjectName(QStringLiteral("watermarkPreview"));
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()), 20, 20);
        p.fillPath(frame, Qt::black);
        // Rounds the corners of everything painted after it, the photo included. The black fill
        // remains visible where the photo does not cover the area.
        p.setClipPath(frame);
        const QRectF shown = screen_->imageRect();
        if (!image.isNull()) p.drawImage(shown, image);
        const WatermarkEditorState& s = screen_->state();
        // The narrower clip is meant for the marks only; restoring it lets the notice be drawn in
        // the middle of the area even where no photo lies beneath.
        p.save();
        p.setClipRect(shown.adjusted(-2, -2, 2, 2), Qt::IntersectClip);  // the selection frame may touch the edge
        WatermarkPreviewPainter(s.elements, s.selectedIndex, shown).paint(p, size());
        p.restore();
        if (s.elements.isEmpty()) {
            p.setFont(photo_ui::font(16, QFont::Bold));
            const QString notice = QStringLiteral("Haz clic en “Agregar dato”");
            const QRectF box(width() / 2.0 - 150, height() / 2.0 - 22, 300, 44);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::color(palette::night, 0.75));
            p.drawRoundedRect(box, 14, 14);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, notice);
        }
    }
    // Sends a start and at once an update at the same point, so a plain click already takes effect
    // without any mouse movement.
    void mousePressEvent(QMouseEvent* e) override {
        screen_->gesture(0, e->position());
        screen_->gesture(1, e->position());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // buttons() is needed here, since button() reports no button for move events.
        if (e->buttons() & Qt::LeftButton) screen_->gesture(1, e->position());
    }
    void mouseReleaseEvent(QMouseEvent* e) override { screen_->gesture(2, e->position()); }

private:
    WatermarkEditorScreen* screen_;
};

}  // namespace

// Builds the controls from top to bottom and only then calls setState(), which touches the field,
// check boxes, sliders and remove button and so needs them all to exist.
WatermarkEditorScreen::WatermarkEditorScreen(QString photoPath, QList<WatermarkElement> elements, QWidget* parent)
    : Screen(parent),
      photoPath_(std::move(photoPath)),
      state_(WatermarkEditorState::opened(elements)),
      titleBar_(new TitleBar(QStringLiteral("Protección de contenido"), this)) {
    setObjectName(QStringLiteral("watermarkEditorScreen"));
    preview_ = new WatermarkPreviewArea(this);
    panel_ = new QWidget;
    panelScroll_ = makeTransparentScrollArea(panel_, this);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    panelHeading_ = photo_ui::label(QStringLiteral("Protección de contenido"), 18, QFont::Black, Qt::white, panel_);
    column->addWidget(panelHeading_);
    add_ = new FilledButton(QStringLiteral("Agregar dato"), panel_);
    add_->setObjectName(QStringLiteral("addWatermarkButton"));
    connect(add_, &QPushButton::clicked, this, [this] {
        // The state goes first because it puts the new text into the field; selecting it
        // afterwards lets the first key typed replace it.
        setState(watermark_editor::addElement(state_));
        field_->setFocus();
        field_->selectAll();
    });
    column->addWidget(add_);
    chipStrip_ = new QWidget;
    chipLayout_ = new QHBoxLayout(chipStrip_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(6);
    auto* chipScroll = new QScrollArea(panel_);
    chipScroll->setFixedHeight(48);
    chipScroll->setWidget(chipStrip_);
    photo_ui::styleHorizontalStrip(chipScroll);
    column->addWidget(chipScroll);

    column->addWidget(photo_ui::label(QStringLiteral("Dato"), 13, QFont::Bold, palette::color(palette::lavender), panel_));
    field_ = new QLineEdit(panel_);
    field_->setObjectName(QStringLiteral("watermarkText"));
    field_->setPlaceholderText(QStringLiteral("@usuario, fecha, no compartir..."));
    // textEdited is emitted for user input only, not for setText(), so this handler needs no
    // refreshing_ test, unlike the check boxes and sliders.
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { setState(watermark_editor::setText(state_, text)); });
    column->addWidget(field_);

    outline_ = new QCheckBox(QStringLiteral("Solo borde, sin relleno"), panel_);
    outline_->setFont(photo_ui::font(14, QFont::Bold));
    connect(outline_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) setState(watermark_editor::changeSelected(state_, [on](WatermarkElement& e) { e.outlineOnly = on; }));
    });
    column->addWidget(outline_);
    column->addWidget(photo_ui::label(QStringLiteral("Transparente por dentro para no tapar la foto."), 12,
                                      QFont::Normal, palette::color(palette::lavender), panel_, true));
    repeat_ = new QCheckBox(QStringLiteral("Repetir este dato"), panel_);
    repeat_->setFont(photo_ui::font(14, QFont::Bold));
    connect(repeat_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) setState(watermark_editor::changeSelected(state_, [on](WatermarkElement& e) { e.repeated = on; }));
    });
    column->addWidget(repeat_);

    for (const WatermarkSliderRow& row : kRows) {
        auto* top = new QHBoxLayout;
        top->addWidget(photo_ui::label(QString::fromUtf8(row.label), 13, QFont::Bold, Qt::white, panel_), 1);
        auto* value = photo_ui::label(QString(), 12, QFont::Medium, palette::color(palette::lavender), panel_);
        top->addWidget(value);
        column->addLayout(top);
        auto* slider = new PanelSlider(panel_);
        slider->setAccessibleName(QString::fromUtf8(row.label));
        slider->setRange(0, kSliderSteps);
        const WatermarkSliderRow* r = &row;
        connect(slider, &QSlider::valueChanged, this, [this, r](int position) {
            if (refreshing_) return;
            // Linear mapping from step to value: opacity at step 500 gives 0.05 + 0.85 * 500 /
            // 1000 = 0.475.
            const double v = r->minimum + (r->maximum - r->minimum) * position / double(kSliderSteps);
            setState(watermark_editor::changeSelected(state_, [r, v](WatermarkElement& e) { e.*(r->field) = v; }));
        });
        column->addWidget(slider);
        sliders_.append(slider);
        sliderValues_.append(value);
    }

    auto* buttons = new QHBoxLayout;
    remove_ = new OutlinedButton(QStringLiteral("Eliminar"), panel_);
    clear_ = new OutlinedButton(QStringLiteral("Quitar todo"), panel_);
    connect(remove_, &QPushButton::clicked, this, [this] { setState(watermark_editor::removeSelected(state_)); });
    // Does not just empty the editor: it closes the screen and reports an empty list.
    connect(clear_, &QPushButton::clicked, this, [this] { finish({}); });
    buttons->addWidget(remove_);
    buttons->addWidget(clear_);
    column->addLayout(buttons);
    apply_ = new FilledButton(QStringLiteral("Aplicar protección"), panel_);
    apply_->setObjectName(QStringLiteral("applyWatermarksButton"));
    apply_->setMinimumHeight(46);
    connect(apply_, &QPushButton::clicked, this, [this] { finish(watermark_editor::apply(state_)); });
    column->addWidget(apply_);
    column->addStretch(1);

    loadPicture();
    setState(state_);
    // Needed although setState() has just run: the number of marks did not change in that call, so
    // it did not build any chips.
    rebuildChips();
}

// Started from the constructor and finished later, so the screen may be gone by then; the guard is
// checked before any member is touched. On failure the screen stays usable, with a square image
// area and no picture.
QCoro::Task<> WatermarkEditorScreen::loadPicture() {
    // The photo's size and a screen-sized copy, decoded off the UI thread.
    QPointer<WatermarkEditorScreen> guard(this);
    auto decoding = loadPreviewPhotoInJob(photoPath_, 1600, this);
    const PreviewPhoto loaded = co_await decoding;
    if (!guard) co_return;
    if (loaded.image.isNull()) {
        loadFailed_ = true;  // the aspect stays 1
    } else {
        image_ = loaded.image;
        // Taken from the photo's own size, not the reduced copy: 4000 x 3000 gives 1.333. The
        // lower bound of 1 avoids a division by zero.
        aspect_ = double(loaded.photoSize.width()) / std::max(1, loaded.photoSize.height());
        // The cast holds because the constructor creates preview_ as this type.
        static_cast<WatermarkPreviewArea*>(preview_)->image = image_;
    }
    preview_->update();
}

int WatermarkEditorScreen::panelWidth() const { return width() >= 1350 ? 430 : 390; }

// In the coordinates of the preview widget. Painting and gestures both use it, so a mark is drawn
// where the pointer puts it.
QRectF WatermarkEditorScreen::imageRect() const {
    return WatermarkGeometry::imageRectForContain(preview_->size(), aspect_, 1.0);
}

// The single way to change state_ after construction. The argument is taken by value, so passing
// state_ itself or something derived from it is fine.
void WatermarkEditorScreen::setState(WatermarkEditorState state) {
    // Only the count is compared. With an equal count the chips are updated in place, so a chip
    // being clicked is not replaced during its own signal.
    const bool chipsChanged = state.elements.size() != state_.elements.size();
    state_ = std::move(state);
    refreshing_ = true;
    // Writing the same text again would move the cursor to the end on each key typed.
    if (field_->text() != state_.fieldText) field_->setText(state_.fieldText);
    const WatermarkElement shown = state_.controlsElement();
    outline_->setChecked(shown.outlineOnly);
    repeat_->setChecked(shown.repeated);
    for (int i = 0; i < sliders_.size(); ++i) {
        const WatermarkSliderRow& r = kRows[i];
        // Limits only what the controls show. A stored size of 0.9 appears as 0.80 but stays 0.9
        // in the state until the slider is moved.
        const double v = std::clamp(shown.*(r.field), r.minimum, r.maximum);
        // The reverse of the slider handler: rotation 0 gives 1.35 / 2.7 * 1000 = 500. Rounding
        // instead of truncating brings a value back to the step it came from.
        sliders_[i]->setValue(int(std::lround((v - r.minimum) / (r.maximum - r.minimum) * kSliderSteps)));
        sliderValues_[i]->setText(QString::number(v, 'f', 2));
    }
    remove_->setEnabled(state_.hasSelection());
    refreshing_ = false;
    if (chipsChanged) {
        rebuildChips();
    } else {
        for (int i = 0; i < chips_.size(); ++i) {
            setChipText(chips_[i], watermark_editor::chipLabel(state_.elements[i], i));
            // A click toggles a checkable chip by itself; this makes the check follow the selected
            // index again.
            chips_[i]->setChecked(i == state_.selectedIndex);
        }
    }
    preview_->update();
}

// A long text shows its beginning with an ellipsis; the whole text is the tip.
void WatermarkEditorScreen::setChipText(QPushButton* chip, const QString& label) {
    chip->ensurePolished();  // the theme's font, not the default one
    // 180 - 44 leaves 136 pixels for the text.
    const QString shown = chip->fontMetrics().elidedText(label, Qt::ElideRight, kChipMaxWidth - 44);
    chip->setText(shown);
    chip->setToolTip(shown == label ? QString() : label);
    chip->setAccessibleName(label);
}

// Each chip captures its index, so the strip is rebuilt whenever the count changes: after mark 0
// of 3 is removed, the others move down by one.
void WatermarkEditorScreen::rebuildChips() {
    // Deferred, so that a chip whose signal is still being handled is not destroyed under it.
    for (QPushButton* chip : chips_) chip->deleteLater();
    chips_.clear();
    while (chipLayout_->count() > 0) delete chipLayout_->takeAt(0);
    for (int i = 0; i < state_.elements.size(); ++i) {
        auto* chip = new OutlinedButton(QString(), chipStrip_);
        chip->setCheckable(true);
        chip->setChecked(i == state_.selectedIndex);
        chip->setMaximumWidth(kChipMaxWidth);
        setChipText(chip, watermark_editor::chipLabel(state_.elements[i], i));
        connect(chip, &QPushButton::clicked, this, [this, i] { setState(watermark_editor::selectChip(state_, i)); });
        chipLayout_->addWidget(chip);
        chips_.append(chip);
    }
    chipLayout_->addStretch(1);
}

// Phase 0 starts, 1 updates and anything else ends the gesture. Only the update uses the point;
// the one sent on release is ignored.
void WatermarkEditorScreen::gesture(int phase, const QPointF& focal) {
    if (phase == 0) setState(watermark_editor::gestureStart(state_));
    else if (phase == 1) setState(watermark_editor::gestureUpdate(state_, focal, 1.0, 0.0, imageRect()));
    else setState(watermark_editor::gestureEnd(state_));
}

void WatermarkEditorScreen::finish(const QList<WatermarkElement>& elements) {
    // Copied before pop(), so the call below does not depend on a member of a screen that is
    // already closing.
    const auto done = onDone_;
    pop();
    if (done) done(elements);
}

void WatermarkEditorScreen::relayout() {
    const int titleHeight = titleBar_->height();
    titleBar_->setGeometry(12, 8, width() - 24, titleHeight);
    const int top = 8 + titleHeight + 8;
    const QRect content(16, top, width() - 32, height() - top - 16);
    const bool wide = usesWideLayout();
    // Set before the size hint is read below, because a hidden heading takes no room in the
    // column.
    panelHeading_->setVisible(wide);
    apply_->setText(wide ? QStringLiteral("Aplicar protección") : QStringLiteral("Aplicar"));
    if (wide) {
        const int pw = panelWidth();
        preview_->setGeometry(content.left(), content.top(), content.width() - pw - 16, content.height());
        // QRect::right() is left + width - 1, hence the + 1. At width 1400 the content spans 16 to
        // 1383, the panel is 430 wide and starts at 954, 16 pixels after the preview ends.
        panelScroll_->setGeometry(content.right() - pw + 1, content.top(), pw, content.height());
    } else {
        const int panelHeight = std::min(panel_->sizeHint().height(), int(height() * 0.55));
        const int previewHeight = std::max(120, content.height() - panelHeight - 16);
        preview_->setGeometry(content.left(), content.top(), content.width(), previewHeight);
        panelScroll_->setGeometry(content.left(), content.top() + previewHeight + 16, content.width(),
                                  content.height() - previewHeight - 16);
    }
}

void WatermarkEditorScreen::resizeEvent(QResizeEvent*) { relayout(); }

void WatermarkEditorScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor::fromRgba(0xFF07071A));
    g.setColorAt(1, QColor::fromRgba(0xFF240E3D));
    p.fillRect(rect(), g);
    // The card behind the panel is painted by the screen itself, at the scroll area's geometry, so
    // it stays in place while the controls scroll.
    photo_ui::paintCard(p, panelScroll_->geometry(), 18);
}

}  // namespace vorela
