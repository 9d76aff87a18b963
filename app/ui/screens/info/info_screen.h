#pragma once

#include <QPixmap>
#include <QScrollArea>
#include <optional>

#include "ui/navigation/screen.h"

class QVBoxLayout;

namespace vorela {

class TitleBar;

// The frame shared by the information screens: the background picture
// under a night overlay, a header with the back button and the title, and
// content laid out in two columns from kTwoColumnMinWidth, one scrolling
// column below it. The content is built again when the width crosses that
// line; these screens hold no state, so nothing is lost.
class InfoScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int kTwoColumnMinWidth = 900;

    TitleBar* titleBar() const { return titleBar_; }
    // Whether the content currently uses two columns (false before it is
    // first laid out).
    bool isTwoColumn() const { return builtTwoColumn_.value_or(false); }
    // Builds the content for the current width now if needed.
    void ensureContent();

protected:
    InfoScreen(const QString& title, bool backTooltip, QWidget* parent = nullptr);

    // A subtitle centred under the title.
    void setSubtitle(const QString& subtitle);
    // Whether this screen switches to two columns on wide windows.
    virtual bool usesTwoColumns() const { return true; }
    virtual QWidget* buildContent(bool twoColumns) = 0;

    // A transparent vertical scroll area around content.
    static QScrollArea* scrollColumn(QWidget* content);
    // A column widget (transparent) with a vertical layout.
    static QWidget* column(QVBoxLayout** layout, int spacing = 16);
    // Two columns: left of a fixed width, right filling the rest; each
    // scrolls on its own.
    static QWidget* twoColumns(QWidget* left, int leftWidth, QWidget* right);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TitleBar* titleBar_;
    QVBoxLayout* root_;
    QWidget* content_ = nullptr;
    std::optional<bool> builtTwoColumn_;
    QPixmap background_;
    QPixmap scaledBackground_;
};

}  // namespace vorela
