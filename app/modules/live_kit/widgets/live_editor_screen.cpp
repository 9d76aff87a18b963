/*
 * Builds the common frame of an editor screen and runs its saving. The constructor sets up the
 * scenery, the header with the save button and a scrolling column; the add methods then append
 * sections to that column, so their call order is the order on screen. Saving goes through
 * persist(), whose result decides between leaving the screen and showing a message.
 */
#include "modules/live_kit/widgets/live_editor_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/live_kit/text_limits.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/live_cards.h"
#include "modules/live_kit/widgets/live_header.h"
#include "ui/decor/animated_neon_background.h"
#include "ui/decor/fading_brand_text.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"

namespace vorela::live {

LiveEditorScreen::LiveEditorScreen(const Config& config, QWidget* parent)
    : Screen(parent),
      config_(config),
      backdrop_(QStringLiteral(":/assets/images/fondo.png"), config.overlayOpacity, config.overlayOpacity) {
    // neon_ stays null without the scenery, and that pointer later decides who paints the
    // background.
    if (config.neonScenery) {
        neon_ = new AnimatedNeonBackground(this);
        neon_->lower();
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    header_ = new LiveHeader(config.title, config.titlePixelSize, this);
    // Both looks end up in saveButton_, so the click connection and the disabling during a save
    // are written once.
    if (config.textSaveButton) {
        auto* button = new QPushButton(QStringLiteral("Guardar"), header_);
        button->setProperty("variant", QStringLiteral("filled"));
        button->setIcon(materialIcon(QStringLiteral("save"), Qt::white, 20));
        button->setCursor(Qt::PointingHandCursor);
        saveButton_ = button;
    } else {
        auto* button = new IconButton(QStringLiteral("save"), QStringLiteral("Guardar"), header_);
        button->setIconColor(palette::color(palette::brandPink));
        saveButton_ = button;
    }
    header_->addAction(saveButton_);
    connect(saveButton_, &QAbstractButton::clicked, this, &LiveEditorScreen::save);
    outer->addWidget(header_);
    if (config.neonScenery) outer->addWidget(new FadingBrandText(this), 0, Qt::AlignHCenter);

    auto* content = new QWidget;
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(20, 8, 20, 28);
    auto* holder = new QWidget(content);
    // On wide windows the column stops growing at 760 and sits in the middle: a 1000 wide content
    // leaves 960 between its margins, so 100 free on each side.
    holder->setMaximumWidth(760);
    column_ = new QVBoxLayout(holder);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    centring->addWidget(holder, 0, Qt::AlignTop);
    outer->addWidget(makeTransparentScrollArea(content, this), 1);
}

// Appends to `into` when given, otherwise to the main column. The screen owns the field and
// nameField_ points to the one added last.
CappedLineEdit* LiveEditorScreen::addNameSection(const QString& title, int titlePixelSize, const QString& hint,
                                                 const QString& name, QBoxLayout* into) {
    QBoxLayout* target = into ? into : column_;
    target->addWidget(makeSectionTitle(title, titlePixelSize, this));
    nameField_ = new CappedLineEdit(kMaxListNameLength, hint, this);
    // A longer name is cut before it reaches the field, so editing starts within the limit.
    nameField_->setText(name.left(kMaxListNameLength));
    target->addWidget(nameField_);
    return nameField_;
}

EntriesEditor* LiveEditorScreen::addEntriesSection(const EntriesEditor::Texts& texts, const QStringList& entries,
                                                   QBoxLayout* into) {
    QBoxLayout* target = into ? into : column_;
    // The extra gap belongs to the main column; a caller's own layout keeps its own spacing.
    if (!into) target->addSpacing(8);
    entries_ = new EntriesEditor(texts, entries, this);
    target->addWidget(entries_);
    connect(entries_, &EntriesEditor::message, this, [this](const QString& text) { showMessage(text); });
    return entries_;
}

QPushButton* LiveEditorScreen::addPlayButton(const QString& label, const QString& iconResourceOrGlyph) {
    column_->addSpacing(10);
    playButton_ = new FilledButton(label, this);
    playButton_->setMinimumHeight(54);
    // A leading colon marks a Qt resource path such as ":/assets/icons/ruleta.png"; other values
    // are taken as a glyph name such as "save".
    if (iconResourceOrGlyph.startsWith(QLatin1Char(':')))
        playButton_->setIcon(QIcon(iconResourceOrGlyph));
    else
        playButton_->setIcon(materialIcon(iconResourceOrGlyph, Qt::white, 22));
    playButton_->setIconSize(QSize(26, 26));
    column_->addWidget(playButton_);
    connect(playButton_, &QPushButton::clicked, this, &LiveEditorScreen::play);
    return playButton_;
}

// The flag and the disabled button keep a second save from starting while persist() runs. Both are
// reset before the result is looked at, so a failed save can be tried again.
void LiveEditorScreen::save() {
    if (saving_) return;
    saving_ = true;
    saveButton_->setEnabled(false);
    const std::optional<StoreStatus> status = persist();
    saving_ = false;
    saveButton_->setEnabled(true);
    // No status means nothing to report: the screen stays open without a message.
    if (!status) return;
    if (*status == StoreStatus::ok) {
        // Emitted before pop(), so directly connected listeners run before the screen is left.
        emit saved();
        pop();
        return;
    }
    // Only notFound names what is missing; other failures share the message about writing to
    // storage.
    showMessage(*status == StoreStatus::notFound
                    ? QStringLiteral("No se pudo guardar: %1. Tus cambios siguen aquí.").arg(missingText())
                    : QStringLiteral("No se pudo guardar: no se pudo escribir en el almacenamiento. Tus cambios siguen "
                                     "aquí."));
}

void LiveEditorScreen::freezeScenery(double t) {
    if (neon_) neon_->setClockValue(t);
    // The brand texts get a fixed 0.35 whatever `t` is; only the neon scenery follows the
    // argument.
    for (FadingBrandText* brand : findChildren<FadingBrandText*>()) brand->setClockValue(0.35);
}

void LiveEditorScreen::paintEvent(QPaintEvent*) {
    // The neon child fills the whole screen, so a backdrop beneath it would be wasted work.
    if (neon_) return;
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

void LiveEditorScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (neon_) {
        // The scenery is in no layout, so its size has to follow the screen here; lowering it
        // again keeps it behind the other children.
        neon_->setGeometry(rect());
        neon_->lower();
    }
}

}  // namespace vorela::live
