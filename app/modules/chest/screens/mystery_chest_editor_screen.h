#pragma once

#include <QList>

#include "modules/chest/mystery_chest_model.h"
#include "modules/live_kit/widgets/live_editor_screen.h"

namespace vorela::live {
class ChoiceChip;
}

namespace vorela {

// "Nuevo baúl" / "Editar baúl": name, number of chests (chips 1 to 9) and
// rewards. A new collection's id is made when the editor opens.
class MysteryChestEditorScreen : public live::LiveEditorScreen {
    Q_OBJECT
public:
    explicit MysteryChestEditorScreen(std::optional<MysteryChestModel> chest, QWidget* parent = nullptr);

    bool isEditing() const { return editing_; }
    int chestCount() const { return chestCount_; }
    void setChestCount(int count);
    live::ChoiceChip* chip(int count) const { return chips_.value(count - 1); }
    const QString& recordId() const { return id_; }

protected:
    std::optional<live::StoreStatus> persist() override;
    QString missingText() const override { return QStringLiteral("este baúl ya no existe"); }

private:
    bool editing_;
    QString id_;
    QDateTime createdAt_;
    int chestCount_;
    QList<live::ChoiceChip*> chips_;
};

}  // namespace vorela
