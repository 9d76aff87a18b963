#pragma once

#include "ui/screens/info/info_screen.h"

namespace vorela {

// "Contacto": support by WhatsApp and the maker's web site.
class ContactScreen : public InfoScreen {
    Q_OBJECT
public:
    static constexpr int kButtonsSideBySideMinWidth = 620;

    explicit ContactScreen(QWidget* parent = nullptr);

    // Opens the support chat; when it cannot, copies the number and says so.
    void openWhatsApp();
    // Opens the web site; when it cannot, copies the address and says so.
    void openWebsite();

protected:
    QWidget* buildContent(bool twoColumns) override;
};

}  // namespace vorela
