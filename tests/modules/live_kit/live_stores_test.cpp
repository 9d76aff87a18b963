// The stored-text table for the three stores of the live tools (wheels,
// chests, raffles): what the list shows for each stored text, and that the
// text survives the next save.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/chest/mystery_chest_storage_service.h"
#include "modules/live_kit/named_list_json.h"
#include "modules/raffle/raffle_storage_service.h"
#include "support/fakes/fake_services.h"

using namespace vorela;
using namespace vorela::live;

namespace {

// What a list screen would show, reduced to a form common to the three stores. damaged is about
// the whole text, while skipped counts single elements that could not be read.
struct Shown {
    QStringList names;
    bool damaged = false;
    int skipped = 0;
};

// One store behind a common pair of functions. Both create a new service on each call, so what
// load returns comes from the stored text and not from an object kept since the save.
struct StoreUnderTest {
    const char* name;
    QString key;
    bool lenient;  // the chest store reads missing keys and bad dates leniently
    std::function<Shown()> load;
    std::function<StoreStatus(const QString& id, const QString& name)> save;
};

// A template because each store has its own result type; all it needs is damaged, skipped and
// records that have a name.
template <typename Load>
Shown shown(const Load& load) {
    Shown s{{}, load.damaged, load.skipped};
    for (const auto& record : load.records) s.names << record.name;
    return s;
}

std::vector<StoreUnderTest> stores() {
    // Captured by value in the save functions, which are called after this function has returned.
    const QDateTime when(QDate(2024, 5, 1), QTime(9, 0));
    return {
        {"wheels", ChallengeWheelStorageService::preferenceKey(), false,
         [] { return shown(ChallengeWheelStorageService().getWheels()); },
         [when](const QString& id, const QString& name) {
             return ChallengeWheelStorageService().createWheel({id, name, {"A", "B"}, when, when});
         }},
        {"raffles", RaffleStorageService::preferenceKey(), false,
         [] { return shown(RaffleStorageService().getRaffles()); },
         [when](const QString& id, const QString& name) {
             return RaffleStorageService().createRaffle({id, name, {"A", "B"}, when, when});
         }},
        {"chests", MysteryChestStorageService::preferenceKey(), true,
         [] { return shown(MysteryChestStorageService().loadChests()); },
         [when](const QString& id, const QString& name) {
             return MysteryChestStorageService().saveChest({id, name, 3, {"A"}, when, when});
         }},
    };
}

// A complete stored element of each store, named "Buena".
QString goodElement(const StoreUnderTest& store) {
    // A month older than the date stores() gives to new records.
    const QDateTime when(QDate(2024, 4, 1), QTime(8, 0));
    // Elements are written by the same code the stores use, so the table can later look for this
    // exact text in what was saved.
    if (store.lenient)
        return QString::fromStdString(MysteryChestModel{"1", "Buena", 3, {"x"}, when, when}.toJson().dump());
    // Wheels and raffles share one JSON form and differ only in the key of their entries.
    const char* key = store.key == RaffleStorageService::preferenceKey() ? "participants" : "options";
    return QString::fromStdString(namedListToJson({"1", "Buena", {"x", "y"}, when, when}, key).dump());
}

// Runs seven stored texts through each store in three steps: load and compare, save one more
// record, then check that the old content is still there.
TEST(LiveStores, StoredTextTable) {
    const QString missingKeys = QStringLiteral(R"({"id":"7"})");
    // Carries the entry keys of all three stores at once, so for wheels and raffles the dates are
    // the only thing wrong with it.
    const QString badDates = QStringLiteral(
        R"({"id":"8","name":"Fechas","options":["a"],"participants":["a"],"rewards":["a"],"createdAt":"ayer","updatedAt":"ayer"})");
    for (const StoreUnderTest& store : stores()) {
        const QString good = goodElement(store);
        const struct {
            const char* name;
            // No value means the key is not stored at all, which is a different case from stored
            // text that is blank.
            std::optional<QString> text;
            QStringList strict;   // names shown by the wheel and raffle stores
            QStringList lenient;  // names shown by the chest store
            // Set when the text as a whole is not a JSON array. An object parses as JSON and still
            // counts as damaged, while an array with one bad element does not.
            bool damaged;
            int strictSkipped;
            int lenientSkipped;
        } cases[] = {
            {"absent", std::nullopt, {}, {}, false, 0, 0},
            {"blank", QStringLiteral("  \n "), {}, {}, false, 0, 0},
            {"not json", QStringLiteral("[{roto"), {}, {}, true, 0, 0},
            {"an object", QStringLiteral("{}"), {}, {}, true, 0, 0},
            {"one bad element", "[42," + good + "]", {"Buena"}, {"Buena"}, false, 1, 1},
            {"missing keys", "[" + missingKeys + "," + good + "]", {"Buena"}, {"Baúl misterioso", "Buena"}, false, 1, 0},
            {"bad dates", "[" + badDates + "," + good + "]", {"Buena"}, {"Fechas", "Buena"}, false, 1, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(store.name) + ": " + c.name);
            // New fakes for each case, so neither stored text nor backups carry over to the next
            // one.
            test::ScopedFakeServices fakes;
            if (c.text) fakes.preferences->values[store.key] = *c.text;
            const Shown before = store.load();
            // In the missing keys case, for example, a strict store shows only \"Buena\" and skips
            // 1, while the chest store shows two names, one of them its default, and skips 0.
            QStringList expected = store.lenient ? c.lenient : c.strict;
            if (store.lenient) {
                // Newest first: the lenient dates read as now.
                EXPECT_EQ(QSet<QString>(before.names.begin(), before.names.end()),
                          QSet<QString>(expected.begin(), expected.end()));
            } else {
                // The strict stores show just the good element here, so the list can be compared
                // as it is.
                EXPECT_EQ(before.names, expected);
            }
            EXPECT_EQ(before.damaged, c.damaged);
            EXPECT_EQ(before.skipped, store.lenient ? c.lenientSkipped : c.strictSkipped);

            // The next save keeps what could not be read, or backs it up.
            ASSERT_EQ(store.save(QStringLiteral("99"), QStringLiteral("Nueva")), StoreStatus::ok);
            // The raw text is read as well as the loaded list, because skipped elements do not
            // appear in the list.
            const QString after = fakes.preferences->values.value(store.key);
            EXPECT_TRUE(store.load().names.contains("Nueva"));
            if (c.damaged) {
                // The backup key is built from the time of the save. It can be computed again here
                // because the fake clock still gives the same time.
                const QString backup = JsonListStore(store.key).backupKeyAt(fakes.clock->now());
                EXPECT_EQ(fakes.preferences->values.value(backup), *c.text);
            } else if (c.text && (store.lenient ? c.lenientSkipped : c.strictSkipped)) {
                // Unreadable elements are written back exactly as they were stored.
                EXPECT_TRUE(after.contains(good));
                const QString name = QString::fromUtf8(c.name);
                if (name == "one bad element") {
                    // Where the kept element ends up is left open: it may stand before others,
                    // followed by a comma, or come last.
                    EXPECT_TRUE(after.contains("42,") || after.endsWith(",42]"));
                }
                // Only wheels and raffles get here with missing keys or bad dates. The chest store
                // reads those elements, skips none and so does not enter this branch.
                if (name == "missing keys") {
                    EXPECT_TRUE(after.contains(missingKeys));
                }
                if (name == "bad dates") {
                    EXPECT_TRUE(after.contains(badDates));
                }
            }
        }
    }
}

TEST(LiveStores, FailingWritesAreReportedAndChangeNothing) {
    for (const StoreUnderTest& store : stores()) {
        SCOPED_TRACE(store.name);
        test::ScopedFakeServices fakes;
        fakes.preferences->failWrites = true;
        EXPECT_EQ(store.save(QStringLiteral("1"), QStringLiteral("X")), StoreStatus::writeFailed);
        // Not even an empty entry may appear under the key after a failed save.
        EXPECT_FALSE(fakes.preferences->values.contains(store.key));
    }
}

// Compares the whole text, because reading a list back would not notice changed key order, spacing
// or date format.
TEST(LiveStores, WrittenTextIsByteExactWithKeysInOrder) {
    test::ScopedFakeServices fakes;
    // The milliseconds are not zero, so a format that dropped them would fail.
    const QDateTime when(QDate(2025, 3, 14), QTime(21, 7, 5, 123));
    // The name mixes quotes, which must be escaped, with a letter outside ASCII, which must be
    // stored as itself.
    ASSERT_EQ(ChallengeWheelStorageService().createWheel({"1741982825123000", "Sala \"VIP\" ñ", {"Baila", "Canta"},
                                                          when, when}),
              StoreStatus::ok);
    // The key is spelled out here instead of taken from preferenceKey(): if it changed, lists
    // already stored would no longer be found, and this test should fail.
    EXPECT_EQ(fakes.preferences->values["challenge_wheels"],
              QStringLiteral(R"([{"id":"1741982825123000","name":"Sala \"VIP\" ñ","options":["Baila","Canta"],)"
                             R"("createdAt":"2025-03-14T21:07:05.123","updatedAt":"2025-03-14T21:07:05.123"}])"));
    // The same participant twice is kept twice.
    ASSERT_EQ(RaffleStorageService().createRaffle({"5", "R", {"Ana", "Ana"}, when, when}), StoreStatus::ok);
    EXPECT_EQ(fakes.preferences->values["raffles"],
              QStringLiteral(R"([{"id":"5","name":"R","participants":["Ana","Ana"],)"
                             R"("createdAt":"2025-03-14T21:07:05.123","updatedAt":"2025-03-14T21:07:05.123"}])"));
    ASSERT_EQ(MysteryChestStorageService().saveChest({"6", "Baúl", 4, {"Reto"}, when, when}), StoreStatus::ok);
    // The chest count is stored as a number, unlike the id, which is text even when it is all
    // digits.
    EXPECT_EQ(fakes.preferences->values["glimora_mystery_chests_v1"],
              QStringLiteral(R"([{"id":"6","name":"Baúl","chestCount":4,"rewards":["Reto"],)"
                             R"("createdAt":"2025-03-14T21:07:05.123","updatedAt":"2025-03-14T21:07:05.123"}])"));
}

}  // namespace
