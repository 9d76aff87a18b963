#pragma once

#include "ui/screens/info/info_screen.h"

namespace vorela {

// "Acerca de": what VORELA is, who makes it, and the way to the licence
// agreement.
class AboutScreen : public InfoScreen {
    Q_OBJECT
public:
    explicit AboutScreen(QWidget* parent = nullptr);

    // Opens the licence agreement above this screen.
    void openAgreement();

protected:
    QWidget* buildContent(bool twoColumns) override;
};

}  // namespace vorela
