/*
 * Shows and edits three values of the open censor draft: pixel level, box scale and detection
 * interval. A user's change reads the current values, replaces one and sends all three to the
 * session through send(). In the other direction refresh() copies the draft into the controls,
 * with refreshing_ set so that nothing is sent back meanwhile.
 */
#include "modules/video_editor/widgets/panels/censor_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"

namespace vorela {

namespace {

struct Level {
    const char* label;
    int value;
};
// The constructor makes one chip per entry in this order, and refresh() pairs chip i with entry i,
// so levels_ must keep the same order and length.
constexpr Level kLevels[] = {{"Bajo", 1}, {"Medio", 2}, {"Alto", 3}};

// The settings shown: the draft's, else the defaults of a new draft.
struct Shown {
    int pixelLevel = 2;
    int detectEvery = 3;
    double boxScale = 1.34;
};

Shown shownSettings(const EditorSession& session) {
    const auto& draft = session.drafts().censor;
    // The empty braces give the member defaults of Shown, so the controls have values to display
    // even with no draft open.
    if (!draft) return {};
    return {draft->censorPixelLevel, draft->censorDetectEvery, draft->censorBoxScale};
}

}  // namespace

QString CensorSettings::trackingName(int detectEvery) {
    if (detectEvery <= 2) return QStringLiteral("alto");
    if (detectEvery == 3) return QStringLiteral("balanceado");
    return QStringLiteral("bajo");
}

// The slider runs opposite to the interval, so that moving right means looking for faces more
// often: interval 5 is slider 1, and interval 2 is slider 4. An interval of 1 gives 5 and is
// clamped to 4.
double CensorSettings::trackingSliderValue(int detectEvery) { return std::clamp(6 - detectEvery, 1, 4); }

// Inverse of trackingSliderValue() for intervals 2 to 5. The value is rounded first: 2.6 becomes
// 3, which gives interval 3.
int CensorSettings::detectEveryForSlider(double value) {
    return std::clamp(6 - static_cast<int>(std::lround(value)), 2, 5);
}

CensorSettings::CensorSettings(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("CensorSettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(panel_kit::heading(QStringLiteral("Pixelado"), this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (const Level& level : kLevels) {
        auto* chip = new SmallChoiceChip(QString::fromLatin1(level.label), this);
        const int value = level.value;
        connect(chip, &QAbstractButton::clicked, this, [this, value] {
            // The settings are read at the moment of the click, not when the chip is made, so the
            // other two values are the current ones.
            const Shown s = shownSettings(session_);
            send(value, s.detectEvery, s.boxScale);
        });
        chips->addWidget(chip);
        levels_ << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);

    boxText_ = panel_kit::heading(QString(), this);
    column->addWidget(boxText_);
    // 21 steps over 0.75 to 1.8 make each step 0.05. The default 1.34 falls between steps, so the
    // thumb rests at 1.35 while the label, built from the draft value, says 134%.
    box_ = new ValueSlider(0.75, 1.8, 21, this);
    box_->setObjectName(QStringLiteral("censorBoxSlider"));
    column->addWidget(box_);
    trackingText_ = panel_kit::heading(QString(), this);
    column->addWidget(trackingText_);
    tracking_ = new ValueSlider(1, 4, 3, this);
    tracking_->setObjectName(QStringLiteral("censorTrackingSlider"));
    column->addWidget(tracking_);

    connect(box_, &ValueSlider::moved, this, [this](double v) {
        const Shown s = shownSettings(session_);
        send(s.pixelLevel, s.detectEvery, v);
    });
    connect(tracking_, &ValueSlider::moved, this, [this](double v) {
        const Shown s = shownSettings(session_);
        send(s.pixelLevel, detectEveryForSlider(v), s.boxScale);
    });
}

void CensorSettings::send(int pixelLevel, int detectEvery, double boxScale) {
    if (!refreshing_) session_.setCensorSettings(pixelLevel, detectEvery, boxScale);
}

void CensorSettings::refresh(bool ready) {
    refreshing_ = true;
    const Shown s = shownSettings(session_);
    // With no draft the defaults stay visible but cannot be changed, since there is nothing to
    // store them in.
    const bool editable = ready && session_.drafts().censor.has_value();
    for (qsizetype i = 0; i < levels_.size(); ++i) {
        levels_[i]->setSelected(kLevels[i].value == s.pixelLevel);
        levels_[i]->setEnabled(editable);
    }
    boxText_->setText(QStringLiteral("Área de censura: ") + QString::number(std::lround(s.boxScale * 100)) +
                      QStringLiteral("%"));
    box_->setValueQuietly(s.boxScale);
    trackingText_->setText(QStringLiteral("Seguimiento: ") + trackingName(s.detectEvery));
    tracking_->setValueQuietly(trackingSliderValue(s.detectEvery));
    box_->setEnabled(editable);
    tracking_->setEnabled(editable);
    refreshing_ = false;
}

}  // namespace vorela
