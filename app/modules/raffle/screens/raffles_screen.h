#pragma once

#include "modules/live_kit/widgets/live_list_screen.h"
#include "modules/raffle/raffle_model.h"
#include "modules/raffle/raffle_storage_service.h"

namespace vorela {

// "Rifas": the stored raffles in stored order; a card or its edit icon
// opens the editor, the delete icon removes the raffle at once (with
// "Deshacer").
class RafflesScreen : public live::LiveListScreen {
    Q_OBJECT
public:
    explicit RafflesScreen(QWidget* parent = nullptr);

    void reload() override;
    void createNew() override { createRaffle(); }
    void createRaffle();
    void openRaffle(const RaffleModel& raffle);
    void deleteRaffle(const RaffleModel& raffle);
    const QList<RaffleModel>& raffles() const { return raffles_; }

private:
    void openEditor(const RaffleModel& raffle, bool isNew);

    RaffleStorageService storage_;
    QList<RaffleModel> raffles_;
};

}  // namespace vorela
