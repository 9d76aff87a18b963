#pragma once

#include "ui/screens/info/info_screen.h"

namespace vorela {

// The end-user licence agreement, opened from "Acerca de".
class LegalAgreementScreen : public InfoScreen {
    Q_OBJECT
public:
    static constexpr int kListMaxWidth = 1050;

    explicit LegalAgreementScreen(QWidget* parent = nullptr);

protected:
    bool usesTwoColumns() const override { return false; }
    QWidget* buildContent(bool twoColumns) override;
};

}  // namespace vorela
