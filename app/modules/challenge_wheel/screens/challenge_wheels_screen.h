#pragma once

#include "modules/challenge_wheel/challenge_wheel_model.h"
#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/live_kit/widgets/live_list_screen.h"

namespace vorela {

// "Ruleta de Retos": the stored wheels in stored order; a card opens the
// editor, its delete icon removes the wheel at once (with "Deshacer").
class ChallengeWheelsScreen : public live::LiveListScreen {
    Q_OBJECT
public:
    explicit ChallengeWheelsScreen(QWidget* parent = nullptr);

    void reload() override;
    void createNew() override { createWheel(); }
    void createWheel();
    void openWheel(const ChallengeWheelModel& wheel);
    void deleteWheel(const ChallengeWheelModel& wheel);
    const QList<ChallengeWheelModel>& wheels() const { return wheels_; }

private:
    void openEditor(const ChallengeWheelModel& wheel, bool isNew);

    ChallengeWheelStorageService storage_;
    QList<ChallengeWheelModel> wheels_;
};

}  // namespace vorela
