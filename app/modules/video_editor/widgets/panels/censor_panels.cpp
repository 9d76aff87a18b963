/*
 * Builds two censor tools over the same open censor draft in the session. Neither panel keeps
 * censor state of its own: a click calls the session, and refresh() reads the draft back to set
 * texts, visibility and enabled states. Both embed a CensorSettings widget for the shared settings
 * and apply through applyCensor(). The timeline menu lets the user choose between automatic and
 * hand-drawn areas, while the compact panel has one button that stands for the automatic censor.
 * Each constructor creates its widgets before calling refreshNow(), because refresh() uses the
 * member pointers without checking them.
 */
#include "modules/video_editor/widgets/panels/censor_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/censor_settings.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {

// The result of the call is held only until this function returns and is not looked at, so neither
// panel learns here how applying went. What a panel shows comes from the session through
// refresh().
void applyCensor(EditorSession& session) {
    auto applying = session.applyManualCensorVideo();
    Q_UNUSED(applying);
}

}  // namespace

CensorTimelineMenu::CensorTimelineMenu(const VideoEditorContext& context, QWidget* parent)
    : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("CensorTimelineMenu"));
    column()->setSpacing(10);
    column()->addWidget(panel_kit::grip(this));
    auto* header = new QHBoxLayout;
    header->addWidget(panel_kit::title(QStringLiteral("Censura"), this), 1);
    close_ = new IconButton(QStringLiteral("close"), QStringLiteral("Salir"), this);
    header->addWidget(close_);
    column()->addLayout(header);

    auto* modes = new QHBoxLayout;
    modes->setSpacing(10);
    automatic_ = panel_kit::button(QStringLiteral("face"), QStringLiteral("Automática"), false, this);
    automatic_->setObjectName(QStringLiteral("autoCensorButton"));
    manual_ = panel_kit::button(QStringLiteral("draw"), QStringLiteral("Manual"), false, this);
    manual_->setObjectName(QStringLiteral("manualCensorButton"));
    modes->addWidget(automatic_, 1);
    modes->addWidget(manual_, 1);
    column()->addLayout(modes);
    // The hint starts empty, as does the text of the apply button below, because both depend on
    // the draft and are filled in by refresh().
    hint_ = panel_kit::hint(QString(), this);
    hint_->setObjectName(QStringLiteral("censorHint"));
    column()->addWidget(hint_);
    column()->addWidget(panel_kit::divider(this));
    settings_ = new CensorSettings(session(), this);
    column()->addWidget(settings_);

    auto* applyRow = new QHBoxLayout;
    applyRow->setSpacing(8);
    apply_ = panel_kit::button(QStringLiteral("check"), QString(), true, this);
    apply_->setObjectName(QStringLiteral("applyCensorButton"));
    undo_ = new IconButton(QStringLiteral("undo"), QStringLiteral("Retroceso"), this);
    cancel_ = new IconButton(QStringLiteral("close"), QStringLiteral("Cancelar"), this);
    for (IconButton* b : {undo_, cancel_}) b->setFilledBackground(true);
    applyRow->addWidget(apply_, 1);
    applyRow->addWidget(undo_);
    applyRow->addWidget(cancel_);
    column()->addLayout(applyRow);
    column()->addStretch(1);

    connect(close_, &QAbstractButton::clicked, this, [this] { session().closeCensorMenu(); });
    // The automatic button flips the draft's flag, so a second click turns it off again. The
    // manual button below only enables drawing; leaving that mode is the job of the cancel button.
    connect(automatic_, &QPushButton::clicked, this, [this] { session().toggleAutoCensorDraft(); });
    connect(manual_, &QPushButton::clicked, this, [this] { session().enableManualCensor(); });
    connect(apply_, &QPushButton::clicked, this, [this] { applyCensor(session()); });
    connect(undo_, &QAbstractButton::clicked, this, [this] { session().undoManualCensor(); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] { session().cancelManualCensor(); });
    refreshNow();
}

// Without an open draft the locals fall back to false and 0, so the code below can use them
// without testing the draft again. With a draft that has two areas, drawing on and automatic off,
// the hint ends in "Áreas: 2", the manual apply button is enabled, and undo and cancel are
// visible.
void CensorTimelineMenu::refresh() {
    const bool isReady = ready();
    const auto& draft = session().drafts().censor;
    const bool open = draft.has_value();
    const bool automatic = open && draft->autoFaceCensorEnabled;
    const bool drawing = open && draft->manualCensorDrawing;
    const int areas = open ? int(draft->manualCensorAreas.size()) : 0;

    automatic_->setText(automatic ? QStringLiteral("Automática activa") : QStringLiteral("Automática"));
    automatic_->setProperty("variant", automatic ? QStringLiteral("filled") : QStringLiteral("outlined"));
    automatic_->setIcon(materialIcon(automatic ? QStringLiteral("check_circle") : QStringLiteral("face"),
                                     automatic ? QColor(Qt::white) : QColor::fromRgba(palette::gold), 20));
    // The look depends on the "variant" property, and Qt does not restyle a widget when a dynamic
    // property changes. Unpolishing and polishing makes the style evaluate it again; without this
    // the button would keep its former look.
    automatic_->style()->unpolish(automatic_);
    automatic_->style()->polish(automatic_);
    if (!open) {
        hint_->setText(QStringLiteral("Selecciona en el timeline el video que quieres censurar."));
    } else if (drawing) {
        hint_->setText(QStringLiteral("Cincel activo: dibuja en la vista previa. Áreas: ") + QString::number(areas));
    } else {
        hint_->setText(QStringLiteral("Arrastra el panel hacia arriba para liberar más espacio de trabajo."));
    }
    apply_->setText(automatic ? QStringLiteral("Aplicar censura automática") : QStringLiteral("Aplicar censura manual"));

    close_->setEnabled(isReady);
    automatic_->setEnabled(isReady && open);
    manual_->setEnabled(isReady && open);
    // Automatic censoring needs no drawn areas, while manual censoring needs at least one:
    // automatic off with 0 areas leaves the button disabled, and one area enables it. No draft
    // means false and 0, so that case is disabled too.
    apply_->setEnabled(isReady && (automatic || areas > 0));
    // Undo and cancel act on the drawing, so they show only while it is on. Undo also needs an
    // area to take back, whereas cancel works with none.
    undo_->setVisible(drawing);
    cancel_->setVisible(drawing);
    undo_->setEnabled(isReady && areas > 0);
    cancel_->setEnabled(isReady);
    // Only readiness is passed on; the settings widget checks for an open draft itself.
    settings_->refresh(isReady);
}

CensorPanel::CensorPanel(const VideoEditorContext& context, QWidget* parent) : ToolPanelBase(context, parent) {
    setObjectName(QStringLiteral("CensorPanel"));
    column()->addWidget(panel_kit::title(QStringLiteral("Censura de rostros"), this));
    column()->addWidget(
        panel_kit::hint(QStringLiteral("Solo pixelado. Detecta cada pocos cuadros y sigue la cara entre movimientos."), this));
    settings_ = new CensorSettings(session(), this);
    column()->addWidget(settings_);
    apply_ = panel_kit::button(QStringLiteral("blur_on"), QStringLiteral("Pixelar rostros"), true, this);
    apply_->setObjectName(QStringLiteral("pixelateFacesButton"));
    column()->addWidget(apply_);
    column()->addStretch(1);
    connect(apply_, &QPushButton::clicked, this, [this] {
        // This panel has no switch of its own: pixelating faces is the
        // automatic censor, turned on here when it is off.
        const auto& draft = session().drafts().censor;
        // The session call is a toggle, so the flag must be tested first: calling it with the
        // automatic censor already on would turn it off just before applying. The draft reference
        // is not used after the toggle, which may change what it refers to.
        if (draft && !draft->autoFaceCensorEnabled) session().toggleAutoCensorDraft();
        applyCensor(session());
    });
    refreshNow();
}

void CensorPanel::refresh() {
    const bool isReady = ready();
    settings_->refresh(isReady);
    apply_->setEnabled(isReady);
}

}  // namespace vorela
