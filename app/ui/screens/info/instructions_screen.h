#pragma once

#include "ui/screens/info/info_screen.h"

namespace vorela {

// "Instrucciones": the quick guide to the suite.
class InstructionsScreen : public InfoScreen {
    Q_OBJECT
public:
    explicit InstructionsScreen(QWidget* parent = nullptr);

protected:
    QWidget* buildContent(bool twoColumns) override;
};

}  // namespace vorela
