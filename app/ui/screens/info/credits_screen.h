#pragma once

#include "ui/screens/info/info_screen.h"

namespace vorela {

// "Créditos": who made VORELA and the background music, with a link to
// the artist's YouTube channel.
class CreditsScreen : public InfoScreen {
    Q_OBJECT
public:
    explicit CreditsScreen(QWidget* parent = nullptr);

    // Opens the artist's channel; says so when it cannot be opened.
    void openYouTube();

protected:
    QWidget* buildContent(bool twoColumns) override;
};

}  // namespace vorela
