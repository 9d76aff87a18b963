/*
 * Follows mystery chests from stored JSON, through the reward deal and the grid layout, to the
 * screens that edit and play them. Fake services supply the clock and the preferences, so dates
 * and the stored text can be checked exactly. The screen tests push real screens onto a navigator
 * and fire the pending reveal by hand instead of waiting for it. Deals are reproducible from their
 * seed, which the history check relies on.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <limits>

#include "modules/chest/chest_deal.h"
#include "modules/chest/mystery_chest_model.h"
#include "modules/chest/mystery_chest_storage_service.h"
#include "modules/chest/screens/mystery_chest_editor_screen.h"
#include "modules/chest/screens/mystery_chest_play_screen.h"
#include "modules/chest/screens/mystery_chests_screen.h"
#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/entries_editor.h"
#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"

using namespace vorela;

namespace {

TEST(MysteryChestModel, ReadsLenientlyAndClampsCountsAsDoubles) {
    // The fakes must be in place before reading, because the missing dates are filled in from the
    // clock.
    test::ScopedFakeServices fakes;
    // One record shows several repairs: the absent name gets its default, 12 chests become 9, the
    // blank reward is dropped, and 7 and true are kept as text.
    const auto chest = MysteryChestModel::fromJson(
        live::Json::parse(R"({"id":"5","chestCount":12,"rewards":["  ","Baila",7,true]})"));
    ASSERT_TRUE(chest.has_value());
    EXPECT_EQ(chest->name, QStringLiteral("Baúl misterioso"));
    EXPECT_EQ(chest->chestCount, 9);
    EXPECT_EQ(chest->rewards, (QStringList{"Baila", "7", "true"}));
    EXPECT_EQ(chest->createdAt, fakes.clock->now());
    EXPECT_EQ(chest->updatedAt, fakes.clock->now());

    // Fractions are cut, not rounded: 2.7 gives 2. The limits have to be applied before the
    // conversion, since turning 1e300 into an int is undefined. NaN and infinity have no usable
    // size and give the default 3, so infinity does not end up at 9.
    const struct {
        double stored;
        int count;
    } counts[] = {{0, 1}, {-4, 1}, {2.7, 2}, {9.99, 9}, {1e300, 9}, {-1e300, 1},
                  {std::numeric_limits<double>::quiet_NaN(), 3}, {std::numeric_limits<double>::infinity(), 3}};
    for (const auto& c : counts) EXPECT_EQ(clampChestCount(c.stored), c.count) << c.stored;

    // Reading is lenient about absent fields and odd reward entries, but a field of the wrong type
    // or a missing or empty id rejects the whole record. An absent name gets a default, while a
    // name of 3 does not.
    for (const char* unreadable : {R"({"id":5})", R"({"id":"1","name":3})", R"({"id":"1","chestCount":"3"})",
                                   R"({"id":""})", R"({"name":"x"})", R"("texto")", R"({"id":"1","rewards":"x"})"}) {
        EXPECT_FALSE(MysteryChestModel::fromJson(live::Json::parse(unreadable)).has_value()) << unreadable;
    }
    const auto big = MysteryChestModel::fromJson(live::Json::parse(R"({"id":"1","chestCount":1e300})"));
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->chestCount, 9);
}

TEST(MysteryChestStorage, NewestFirstNewAtTheFrontUpdatesInPlace) {
    test::ScopedFakeServices fakes;
    const QDateTime t0(QDate(2024, 1, 1), QTime(10, 0));
    // The older chest is stored first, so getting "Nuevo" first below proves that loading sorts by
    // the update time and does not keep the stored order.
    fakes.preferences->values["glimora_mystery_chests_v1"] = QString::fromStdString(
        live::Json::array({MysteryChestModel{"a", "Viejo", 3, {"x"}, t0, t0}.toJson(),
                           MysteryChestModel{"b", "Nuevo", 3, {"x"}, t0, t0.addDays(1)}.toJson()})
            .dump());
    const MysteryChestStorageService storage;
    QStringList names;
    for (const auto& c : storage.loadChests().records) names << c.name;
    EXPECT_EQ(names, (QStringList{"Nuevo", "Viejo"}));

    // This chest has the oldest update time of the three and still goes first, so its place comes
    // from being new and not from its date.
    ASSERT_EQ(storage.saveChest({"c", "Otro", 2, {"y"}, t0, t0.addSecs(-5)}), live::StoreStatus::ok);
    const live::Json written = live::Json::parse(fakes.preferences->values["glimora_mystery_chests_v1"].toStdString());
    EXPECT_EQ(written[0]["id"], "c");  // a new id goes first in the written array
    EXPECT_EQ(written[1]["id"], "b");
    // The stored order is now c, b, a. The save starts from the sorted records, which is why the
    // slots checked below differ from that order.
    ASSERT_EQ(storage.saveChest({"a", "Viejo 2", 4, {"z"}, t0, t0.addSecs(-1)}), live::StoreStatus::ok);
    const live::Json again = live::Json::parse(fakes.preferences->values["glimora_mystery_chests_v1"].toStdString());
    // Read newest first (b, a, c); an existing one keeps its slot there.
    EXPECT_EQ(again[0]["id"], "b");
    EXPECT_EQ(again[1]["name"], "Viejo 2");
    EXPECT_EQ(again[2]["id"], "c");
    EXPECT_EQ(storage.deleteChest("missing"), live::StoreStatus::notFound);
}

TEST(ChestDeal, DealsTheRewardsFairlyIntoTheChests) {
    const struct {
        int chests;
        int rewards;
    } cases[] = {{3, 5}, {5, 2}, {1, 4}, {9, 0}};
    // One fixed seed feeds all the rounds: the deals differ from round to round, but a failing run
    // can be repeated exactly.
    live::RandomSource random(77);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 chests, %2 rewards").arg(c.chests).arg(c.rewards).toStdString());
        QStringList rewards;
        for (int i = 0; i < c.rewards; ++i) rewards << QStringLiteral("R%1").arg(i);
        for (int round = 0; round < 50; ++round) {
            const QStringList dealt = dealRewards(rewards, c.chests, random);
            ASSERT_EQ(dealt.size(), c.chests);
            QMap<QString, int> counts;
            for (const QString& r : dealt) ++counts[r];
            if (c.rewards == 0) {
                EXPECT_EQ(counts.value("Sorpresa VORELA"), c.chests);
            } else if (c.rewards >= c.chests) {
                EXPECT_EQ(counts.size(), c.chests);  // all different
                for (const QString& r : dealt) EXPECT_TRUE(rewards.contains(r));
            } else {
                // Fewer rewards than chests: they repeat in turn (3 and 2 of 5).
                EXPECT_EQ(counts.size(), c.rewards);
                // The bounds are the quotient rounded down and up. For 5 chests and 2 rewards they
                // are 5 / 2 = 2 and (5 + 2 - 1) / 2 = 3, so one reward appears twice and the other
                // three times.
                for (int n : counts) EXPECT_GE(n, c.chests / c.rewards);
                for (int n : counts) EXPECT_LE(n, (c.chests + c.rewards - 1) / c.rewards);
            }
        }
    }
    // Equal seeds must give equal deals, or a logged deal could not be replayed.
    EXPECT_EQ(dealRewards({"a", "b", "c", "d"}, 3, 42), dealRewards({"a", "b", "c", "d"}, 3, 42));
}

TEST(ChestGrid, ColumnsRowsAndAspectByWidth) {
    // The width limits the columns and the number of chests limits them further: 1200 wide gives 5
    // columns for 9 chests but 1 for a single chest. The rows follow by rounding up, so 9 chests
    // in 5 columns take 2 rows.
    const struct {
        int chests;
        QSizeF area;
        int columns, rows;
    } cases[] = {{9, {1200, 500}, 5, 2}, {9, {800, 600}, 3, 3}, {1, {1200, 500}, 1, 1}, {4, {1000, 500}, 4, 1},
                 {6, {1000, 500}, 4, 2},  {2, {600, 500}, 2, 1},  {5, {600, 500}, 3, 2}};
    for (const auto& c : cases) {
        const ChestGridLayout g = chestGridLayout(c.chests, c.area);
        EXPECT_EQ(g.columns, c.columns) << c.chests;
        EXPECT_EQ(g.rows, c.rows) << c.chests;
        EXPECT_GE(g.aspect, 0.78);
        EXPECT_LE(g.aspect, 1.45);
        // The aspect is held within limits, so this makes sure that no cell spills out of the area
        // as a result.
        for (int i = 0; i < c.chests; ++i) EXPECT_TRUE(QRectF(QPointF(0, 0), c.area).contains(g.cell(i, c.area)));
    }
}

class ChestScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Without animations the tests can look at the top screen straight after a push or a save.
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
    }
    // Declared before the navigator, so the fakes are built first and are destroyed after it.
    test::ScopedFakeServices fakes;
    Navigator navigator;
};

TEST_F(ChestScreens, TheRevealWaitsAndIsDroppedByLeavingOrANewDeal) {
    auto* play = new MysteryChestPlayScreen({"1", "Live", 3, {"A", "B", "C", "D", "E"}, {}, {}});
    navigator.push(play);
    EXPECT_EQ(play->assignedRewards().size(), 3);
    EXPECT_EQ(play->statusText(), QStringLiteral("Haz clic en un baúl para revelar la recompensa."));
    play->selectChest(1);
    EXPECT_EQ(play->statusText(), QStringLiteral("Revelando la sorpresa..."));
    EXPECT_EQ(play->revealStep()->delayMs(), MysteryChestPlayScreen::kRevealMs);
    play->selectChest(2);  // ignored during the suspense
    EXPECT_EQ(play->selectedChest(), 1);
    EXPECT_FALSE(play->isRevealed());

    play->resetRound();  // a new deal cancels the pending reveal
    EXPECT_FALSE(play->revealStep()->isPending());
    EXPECT_FALSE(play->selectedChest().has_value());
    play->selectChest(0);
    EXPECT_TRUE(play->revealStep()->isPending());  // its own full wait
    // Runs the pending reveal at once, in place of waiting kRevealMs.
    ASSERT_TRUE(play->revealStep()->fireNow());
    EXPECT_TRUE(play->isRevealed());
    EXPECT_EQ(play->selectedReward(), play->assignedRewards()[0]);
    // The line keeps its text after the reveal; the refresh brings back the
    // invitation.
    EXPECT_EQ(play->statusText(), QStringLiteral("Revelando la sorpresa..."));

    play->resetRound();
    EXPECT_EQ(play->statusText(), QStringLiteral("Haz clic en un baúl para revelar la recompensa."));
    play->selectChest(2);
    // The screen is still read after this call, so leaving must not destroy it on the spot.
    play->pop();  // leaving drops the reveal
    EXPECT_FALSE(play->revealStep()->isPending());
    EXPECT_FALSE(play->isRevealed());
    // Every deal is in the history and replays from its seed.
    const QList<live::DrawRecord> log = live::DrawLog().entries();
    // The three deals are the one made on opening and the two resets. The newest comes first, so
    // entry 0 belongs to the rewards now on screen.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].result, play->assignedRewards().join(" | "));
    EXPECT_EQ(dealRewards(play->chest().rewards, 3, log[0].seed), play->assignedRewards());
}

TEST_F(ChestScreens, EditorStoresDefaultsAndNeedsOneReward) {
    auto* list = new MysteryChestsScreen;
    navigator.push(list);
    EXPECT_TRUE(list->isShowingEmptyState());
    EXPECT_FALSE(list->floatingButton()->isHidden());  // "Nuevo baúl" is always there
    list->createNew();
    auto* editor = qobject_cast<MysteryChestEditorScreen*>(navigator.top());
    ASSERT_NE(editor, nullptr);
    const QString id = editor->recordId();
    EXPECT_FALSE(id.isEmpty());  // made when the editor opens
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Baúl de live"));
    // A cleared name is stored as the model's default, not as the text the field opened with.
    editor->nameField()->clear();
    // Without rewards the save is refused with a message and the editor stays open, so the same
    // editor can go on below.
    editor->save();
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Agrega al menos una recompensa."));
    // Each line becomes one reward and the empty line between them is dropped.
    editor->entriesEditor()->importEntries(QStringLiteral("Canta\n\nBaila"), live::ImportFormat::text);
    editor->save();
    // A second save, as from a double click, must neither add a record nor leave the list screen;
    // the checks on the record count and on the top screen cover both.
    editor->save();
    const auto chests = MysteryChestStorageService().loadChests().records;
    ASSERT_EQ(chests.size(), 1);
    EXPECT_EQ(chests[0].id, id);
    EXPECT_EQ(chests[0].name, QStringLiteral("Baúl misterioso"));
    EXPECT_EQ(chests[0].chestCount, 3);
    EXPECT_EQ(chests[0].rewards, (QStringList{"Canta", "Baila"}));
    EXPECT_EQ(navigator.top(), list);
    EXPECT_EQ(list->cardCount(), 1);
}

TEST_F(ChestScreens, EditingKeepsTheCountUnlessAChipIsTapped) {
    const QDateTime t0(QDate(2024, 1, 1), QTime(10, 0));
    // Six differs from the default of 3, so the count read below can only come from the record.
    ASSERT_EQ(MysteryChestStorageService().saveChest({"7", "Retos", 6, {"x"}, t0, t0}), live::StoreStatus::ok);
    auto* editor = new MysteryChestEditorScreen(MysteryChestStorageService().loadChests().records[0]);
    navigator.push(editor);
    EXPECT_TRUE(editor->isEditing());
    EXPECT_EQ(editor->chestCount(), 6);
    // The chip is addressed by its number of chests, not by its position.
    editor->chip(8)->click();
    EXPECT_EQ(editor->chestCount(), 8);
    editor->save();
    const auto chest = MysteryChestStorageService().loadChests().records[0];
    EXPECT_EQ(chest.chestCount, 8);
    // Saving an edit keeps the creation date and moves only the update time to the clock's
    // present.
    EXPECT_EQ(chest.createdAt, t0);
    EXPECT_EQ(chest.updatedAt, fakes.clock->now());
}

}  // namespace
