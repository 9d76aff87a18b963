#pragma once

#include <QList>
#include <functional>

#include "modules/live_kit/json_list_store.h"
#include "modules/live_kit/widgets/live_cards.h"
#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

class QVBoxLayout;
class QScrollArea;

namespace vorela {
class AnimatedNeonBackground;
class IconButton;
}

namespace vorela::live {

class LiveHeader;
class PlainLabel;

// Base of the list screens of the wheel, chest and raffle tools: header
// (with "Historial"), heading and line, then either the empty card, the
// "could not read" card, or the scrolling column of cards; a floating "new"
// button at the bottom right. Subclasses read their store in reload() and
// hand the cards over with showCards(); deleteWithUndo() offers "Deshacer".
class LiveListScreen : public Screen {
    Q_OBJECT
public:
    struct Config {
        QString headerTitle;
        int headerTitlePixelSize = 18;
        QString headerSubtitle;
        QString heading;      // "Mis Ruletas" (empty: none)
        QString subheading;   // "Crea ruletas distintas para cada tipo de live."
        EmptyStateCard::Content empty;
        QString floatingLabel;        // "Nueva"
        bool floatingAlways = false;  // false: only when at least one list exists
        int cardSpacing = 14;
        bool neonScenery = false;     // animated neon background and brand text
        double overlayOpacity = 0.72;  // over the background picture
        QString toolName;             // the history's filter
        QString pluralNoun;           // "ruletas"
    };

    explicit LiveListScreen(const Config& config, QWidget* parent = nullptr);

    // Reads the store and shows the lists.
    virtual void reload() = 0;
    virtual void createNew() = 0;

    int cardCount() const { return int(cards_.size()); }
    QWidget* card(int index) const { return cards_.value(index); }
    bool isShowingEmptyState() const;
    bool isShowingDamagedState() const;
    FloatingButton* floatingButton() const { return floating_; }
    EmptyStateCard* emptyCard() const { return empty_; }
    EmptyStateCard* damagedCard() const { return damaged_; }
    LiveHeader* header() const { return header_; }
    PlainLabel* notice() const { return notice_; }
    void freezeScenery(double t);

protected:
    // Shows these cards (the screen takes them); damaged/skipped come from
    // the store's read.
    void showCards(const QList<QWidget*>& cards, bool damaged, int skipped);
    // Message with "Deshacer"; undo runs only while the screen exists.
    void offerUndo(const QString& message, std::function<StoreStatus()> undo);
    // The message for a failed storage call.
    void reportFailure(StoreStatus status, const QString& what);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Config config_;
    Backdrop backdrop_;
    AnimatedNeonBackground* neon_ = nullptr;
    LiveHeader* header_;
    PlainLabel* notice_;
    EmptyStateCard* empty_;
    EmptyStateCard* damaged_;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* cardsLayout_;
    QList<QWidget*> cards_;
    FloatingButton* floating_;
};

}  // namespace vorela::live
