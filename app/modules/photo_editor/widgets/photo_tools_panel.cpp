/*
 * Builds the tools panel and keeps it in step with the editor session. User input goes out as
 * session calls or request signals, and the session's changed signal comes back into refresh(),
 * which rewrites the controls from the session's state. While that runs, refreshing_ stops the
 * sliders and the checkbox from reporting these writes as user input. The same five tool buttons
 * serve two layouts, a grid and a horizontal strip, and placeTools() moves them between the two.
 */
#include "modules/photo_editor/widgets/photo_tools_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/photo_editor/photo_editor_session.h"
#include "modules/photo_editor/widgets/diagnosis_card.h"
#include "modules/photo_editor/widgets/photo_action_button.h"
#include "modules/photo_editor/widgets/photo_tool_button.h"
#include "modules/photo_editor/widgets/panel_slider.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/buttons.h"

namespace vorela {
namespace {

// QSlider holds integers, so each row's range is cut into 1000 steps; a range of −1 to 1 moves by
// 0.002 a step.
constexpr int kSliderSteps = 1000;
constexpr int kDesktopToolRow = 72;
constexpr int kCompactStrip = 78;

// Clamping keeps the position within 0 to 1000. For a range of −1 to 1, 0.25 gives 1.25 / 2 × 1000
// = 625. The row's maximum must be above its minimum, or the division has no meaning.
int toSlider(double value, const PhotoSliderRow& row) {
    const double clamped = std::clamp(value, row.minimum, row.maximum);
    return int(std::lround((clamped - row.minimum) / (row.maximum - row.minimum) * kSliderSteps));
}

// The inverse of toSlider(): 625 in a range of −1 to 1 gives −1 + 2 × 625 / 1000 = 0.25. Values
// between two steps do not survive the round trip: 0.2505 also becomes 625 and comes back as 0.25.
double fromSlider(int position, const PhotoSliderRow& row) {
    return row.minimum + (row.maximum - row.minimum) * position / double(kSliderSteps);
}

QLabel* heading(const QString& text, QWidget* parent) {
    return photo_ui::label(text, 16, QFont::Black, Qt::white, parent);
}

}  // namespace

PhotoToolsPanel::PhotoToolsPanel(PhotoEditorSession* session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("photoToolsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* analysisRow = new QHBoxLayout;
    analysisRow->addWidget(heading(QStringLiteral("Análisis inteligente"), this), 1);
    analyze_ = new OutlinedButton(QStringLiteral("Analizar"), this);
    analyze_->setObjectName(QStringLiteral("analyzeButton"));
    connect(analyze_, &QPushButton::clicked, this, [this] { session_->analyzeCurrentPhoto(); });
    analysisRow->addWidget(analyze_);
    column->addLayout(analysisRow);

    diagnosis_ = new DiagnosisCard(this);
    column->addWidget(diagnosis_);

    column->addWidget(heading(QStringLiteral("Herramientas premium"), this));
    const struct {
        char32_t glyph;
        const char* text;
    } toolDefs[] = {{photo_ui::kMagic, "Mejorar"},
                    {photo_ui::kHealing, "Restaurar"},
                    {photo_ui::kFace, "Censurar rostro"},
                    {photo_ui::kShield, "Protección"},
                    {photo_ui::kSpa, "Belleza IA"}};
    // The order of toolDefs fixes the indexes used by the connections below, by refresh() and by
    // toolButton(). Moving an entry means changing all of these.
    for (const auto& def : toolDefs) tools_.append(new PhotoToolButton(def.glyph, QString::fromUtf8(def.text), this));
    connect(tools_[0], &QAbstractButton::clicked, this, [this] { session_->applyAiTool(AiTool::enhance); });
    connect(tools_[1], &QAbstractButton::clicked, this, [this] { session_->applyAiTool(AiTool::restore); });
    // Face censoring and protection are only requested by signal, while the other three tools call
    // the session directly.
    connect(tools_[2], &QAbstractButton::clicked, this, &PhotoToolsPanel::faceCensorRequested);
    connect(tools_[3], &QAbstractButton::clicked, this, &PhotoToolsPanel::watermarkRequested);
    connect(tools_[4], &QAbstractButton::clicked, this, [this] { session_->applyAiTool(AiTool::clean); });

    toolGrid_ = new QWidget(this);
    gridLayout_ = new QGridLayout(toolGrid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(8);
    column->addWidget(toolGrid_);
    stripContent_ = new QWidget;
    stripLayout_ = new QHBoxLayout(stripContent_);
    stripLayout_->setContentsMargins(0, 0, 0, 0);
    stripLayout_->setSpacing(8);
    toolStrip_ = new QScrollArea(this);
    toolStrip_->setObjectName(QStringLiteral("toolStrip"));
    toolStrip_->setFixedHeight(kCompactStrip);
    // stripContent_ was created without a parent; the scroll area takes ownership of it here.
    toolStrip_->setWidget(stripContent_);
    photo_ui::styleHorizontalStrip(toolStrip_);
    column->addWidget(toolStrip_);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    compare_ = new PhotoChip(photo_ui::kCompare, QStringLiteral("Antes/Después"), this);
    rotate_ = new PhotoChip(photo_ui::kRotate, QStringLiteral("Girar"), this);
    connect(compare_, &QAbstractButton::clicked, this, [this] { session_->toggleShowOriginal(); });
    connect(rotate_, &QAbstractButton::clicked, this, [this] { session_->rotate(); });
    chips->addWidget(compare_);
    chips->addWidget(rotate_);
    chips->addStretch(1);
    column->addLayout(chips);

    // Rows are appended in table order, so sliders_[i] and sliderValues_[i] belong to
    // photoSliderRows()[i], as refresh() expects.
    for (int i = 0; i < photoSliderRows().size(); ++i) column->addWidget(makeSliderRow(i));

    metadata_ = new QCheckBox(QStringLiteral("Quitar ubicación y datos de cámara"), this);
    metadata_->setObjectName(QStringLiteral("stripMetadataSwitch"));
    metadata_->setFont(photo_ui::font(13, QFont::Medium));
    metadata_->setToolTip(QStringLiteral("La foto guardada o compartida no lleva GPS, cámara ni autor."));
    connect(metadata_, &QCheckBox::toggled, this, [this](bool on) {
        // toggled also fires when refresh() calls setChecked(), and that must not be sent back to
        // the session.
        if (!refreshing_) session_->setStripMetadata(on);
    });
    column->addWidget(metadata_);

    undo_ = new OutlinedButton(QStringLiteral("Deshacer última censura"), this);
    undo_->setObjectName(QStringLiteral("undoCensorButton"));
    connect(undo_, &QPushButton::clicked, this, [this] { session_->undoLastDestructiveEdit(); });
    column->addWidget(undo_);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    reset_ = new PhotoActionButton(photo_ui::kRefresh, QStringLiteral("Restablecer"), false, this);
    save_ = new PhotoActionButton(photo_ui::kSave, QStringLiteral("Guardar"), false, this);
    share_ = new PhotoActionButton(photo_ui::kShare, QStringLiteral("Compartir"), true, this);
    connect(reset_, &QAbstractButton::clicked, this, [this] { session_->resetEditor(); });
    connect(save_, &QAbstractButton::clicked, this, [this] { session_->saveOnly(); });
    connect(share_, &QAbstractButton::clicked, this, [this] { session_->share(); });
    for (PhotoActionButton* b : {reset_, save_, share_}) actions->addWidget(b, 1);
    column->addLayout(actions);
    column->addStretch(1);

    connect(session_, &PhotoEditorSession::changed, this, &PhotoToolsPanel::refresh);
    // The first placement and refresh come last because they touch the tools, sliders and buttons
    // created above.
    placeTools();
    refresh();
}

QWidget* PhotoToolsPanel::makeSliderRow(int index) {
    const PhotoSliderRow& row = photoSliderRows()[index];
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->addWidget(photo_ui::label(QString::fromUtf8(row.label), 13, QFont::Bold, Qt::white, box), 1);
    auto* value = photo_ui::label(QString(), 12, QFont::Medium, palette::color(palette::lavender), box);
    top->addWidget(value);
    layout->addLayout(top);
    auto* slider = new PanelSlider(box);
    slider->setObjectName(QStringLiteral("slider_%1").arg(QString::fromUtf8(row.label)));
    slider->setAccessibleName(QString::fromUtf8(row.label));
    slider->setRange(0, kSliderSteps);
    connect(slider, &QSlider::valueChanged, this, [this, index](int position) {
        // valueChanged fires for refresh()'s setValue() as well as for a drag. Without this guard,
        // showing a value would write its rounded slider step back into the session.
        if (refreshing_) return;
        const PhotoSliderRow& r = photoSliderRows()[index];
        session_->setSlider(r.slider, fromSlider(position, r));
    });
    layout->addWidget(slider);
    sliders_.append(slider);
    sliderValues_.append(value);
    return box;
}

PhotoToolButton* PhotoToolsPanel::toolButton(const QString& text) const {
    // refresh() renames the fourth tile to "Protección activa" while protection is on, so a lookup
    // by its plain name goes by index too. A text that matches no tile gives a null pointer.
    for (PhotoToolButton* b : tools_)
        if (b->text() == text || (text == QLatin1String("Protección") && b == tools_[3])) return b;
    return nullptr;
}

void PhotoToolsPanel::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    placeTools();
}

// Five tools in rows of three fill two grid rows, so the grid counts as 2 × 72 = 144. Each 72 is a
// tile of 64 plus the grid spacing of 8.
int PhotoToolsPanel::toolAreaHeight() const {
    return compact_ ? kCompactStrip : gridLayout_->rowCount() * kDesktopToolRow;
}

// Takes the buttons out of both layouts, whichever held them, then puts them into the one for the
// current mode. The buttons are moved and never recreated, so their connections and highlights
// survive the switch.
void PhotoToolsPanel::placeTools() {
    for (PhotoToolButton* b : tools_) {
        gridLayout_->removeWidget(b);
        stripLayout_->removeWidget(b);
    }
    if (compact_) {
        for (PhotoToolButton* b : tools_) {
            b->setParent(stripContent_);
            b->setFixedSize(108, kCompactStrip - 12);
            stripLayout_->addWidget(b);
            // setParent() hides a widget, so each button must be shown again after the move.
            b->show();
        }
        // removeWidget() does not touch this stretch. The grid branch empties the strip layout
        // instead, so switching back and forth does not pile up stretches.
        stripLayout_->addStretch(1);
    } else {
        while (stripLayout_->count() > 0) delete stripLayout_->takeAt(0);
        for (int i = 0; i < tools_.size(); ++i) {
            PhotoToolButton* b = tools_[i];
            b->setParent(toolGrid_);
            // Minimum and maximum are set together to undo the strip's fixed size: the width may
            // grow again from 84, and the height is held at 64.
            b->setMinimumSize(84, kDesktopToolRow - 8);
            b->setMaximumSize(QWIDGETSIZE_MAX, kDesktopToolRow - 8);
            // Fills row by row: index 4 goes to row 1, column 1.
            gridLayout_->addWidget(b, i / 3, i % 3);
            b->show();
        }
    }
    toolGrid_->setVisible(!compact_);
    toolStrip_->setVisible(compact_);
}

// The flag must cover every setValue() and setChecked() below and be cleared at the end; an early
// return in between would leave the sliders and the checkbox deaf to the user.
void PhotoToolsPanel::refresh() {
    refreshing_ = true;
    const PhotoEditSettings& s = session_->settings();
    const bool busy = session_->busy();
    analyze_->setText(session_->analyzing() ? QStringLiteral("Analizando...") : QStringLiteral("Analizar"));
    analyze_->setEnabled(!session_->analyzing() && session_->hasPhoto());
    diagnosis_->setDiagnosis(session_->diagnosis(), session_->analyzing());
    tools_[0]->setHighlighted(s.aiTool == AiTool::enhance);
    tools_[1]->setHighlighted(s.aiTool == AiTool::restore);
    // Of the five tiles only this one is disabled while the session is busy.
    tools_[2]->setEnabled(!busy);
    const bool protection = session_->hasActiveProtection();
    tools_[3]->setText(protection ? QStringLiteral("Protección activa") : QStringLiteral("Protección"));
    tools_[3]->setHighlighted(protection);
    tools_[4]->setHighlighted(s.aiTool == AiTool::clean);
    compare_->setText(session_->showOriginal() ? QStringLiteral("Ver mejora") : QStringLiteral("Antes/Después"));
    compare_->updateGeometry();
    for (int i = 0; i < sliders_.size(); ++i) {
        const PhotoSliderRow& row = photoSliderRows()[i];
        // The clamped value feeds both the slider and the label, so they agree on an out-of-range
        // setting. The label shows the value itself to two decimals, not the slider's step.
        const double value = std::clamp(sliderValue(s.adjustments, row.slider), row.minimum, row.maximum);
        sliders_[i]->setValue(toSlider(value, row));
        sliderValues_[i]->setText(QString::number(value, 'f', 2));
    }
    metadata_->setChecked(session_->stripMetadata());
    undo_->setVisible(!session_->undoStack().isEmpty());
    undo_->setEnabled(!busy);
    for (PhotoActionButton* b : {reset_, save_, share_}) b->setEnabled(!busy);
    // The spinner follows the same busy flag that disables the three buttons, so it turns for
    // whatever work sets that flag.
    save_->setSpinning(busy);
    refreshing_ = false;
}

}  // namespace vorela
