/*
 * Checks the stored forms the live tools rely on: date text, a JSON array kept under one
 * preference key, and the log of draws with its CSV and one-line descriptions. The tests that
 * store something install fake services first and compare the raw preference text as well as the
 * returned values. That shows both what is kept and what is left untouched when the text is
 * damaged or a write fails.
 */
#include <gtest/gtest.h>

#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/json_list_store.h"
#include "modules/live_kit/random_source.h"
#include "modules/live_kit/stored_date.h"
#include "support/fakes/fake_services.h"

using namespace vorela;
using namespace vorela::live;

namespace {

TEST(StoredDate, ReadsWhatStandardFormattersWrite) {
    const QDateTime local(QDate(2025, 3, 14), QTime(21, 7, 5, 123));
    // Local time is written with milliseconds and without a zone.
    EXPECT_EQ(formatStoredDate(local), QStringLiteral("2025-03-14T21:07:05.123"));
    const struct {
        const char* text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2025-03-14T21:07:05.123456", local},
        {"2025-03-14T21:07:05.123", local},
        {"2025-03-14T21:07:05", QDateTime(QDate(2025, 3, 14), QTime(21, 7, 5))},
        {"2025-03-14 21:07", QDateTime(QDate(2025, 3, 14), QTime(21, 7))},
        {"2025-02-30T10:00:00", std::nullopt},
        {"ayer", std::nullopt},
        {"", std::nullopt},
    };
    // QTime holds milliseconds, so the fraction .123456 reads as 123 ms. 30 February has the right
    // shape but is no real date, and gives no value just like plain words or empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseStoredDate(QString::fromUtf8(c.text)), c.expected);
    }
    // A trailing Z marks UTC. Comparing in UTC makes the result independent of the time zone of
    // the machine.
    const auto utc = parseStoredDate(QStringLiteral("2025-03-14T21:07:05Z"));
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2025, 3, 14), QTime(21, 7, 5), Qt::UTC));
}

TEST(JsonListStore, DamagedTextIsBackedUpBeforeItIsOverwritten) {
    test::ScopedFakeServices fakes;
    fakes.preferences->values["k"] = QStringLiteral("{no es json");
    const JsonListStore store(QStringLiteral("k"));
    const StoredElements read = store.read();
    EXPECT_TRUE(read.damaged);
    EXPECT_TRUE(read.elements.empty());
    EXPECT_EQ(fakes.preferences->values["k"], QStringLiteral("{no es json"));  // reading changes nothing

    // write() finds the damage by itself; the caller does not pass on what read() reported.
    ASSERT_TRUE(store.write({Json("a")}));
    EXPECT_EQ(fakes.preferences->values["k"], QStringLiteral("[\"a\"]"));
    const QString backupKey = store.backupKeyAt(fakes.clock->now());
    EXPECT_EQ(fakes.preferences->values.value(backupKey), QStringLiteral("{no es json"));
}

TEST(JsonListStore, RefusesToOverwriteWhatItCannotBackUp) {
    test::ScopedFakeServices fakes;
    fakes.preferences->values["k"] = QStringLiteral("not json");
    // The backup is a write too, so it fails as well. The old text must then stay, since replacing
    // it would lose the only copy.
    fakes.preferences->failWrites = true;
    EXPECT_FALSE(JsonListStore(QStringLiteral("k")).write({}));
    EXPECT_EQ(fakes.preferences->values["k"], QStringLiteral("not json"));
}

TEST(JsonListStore, WorksWithoutAnyRegisteredStore) {
    const JsonListStore store(QStringLiteral("k"), nullptr);
    vorela::Services none;
    // The services are global, so they are kept here and put back at the end for the tests that
    // follow. The checks between use EXPECT, which does not return early and so cannot skip that
    // last step.
    vorela::Services previous = vorela::services();
    vorela::registerServices(none);
    EXPECT_TRUE(store.read().elements.empty());
    EXPECT_FALSE(store.write({}));
    vorela::registerServices(previous);
}

// Records differ by one second each and by a seed that wraps around in 64 bits, so any two can be
// told apart. Record 0 has seed 0.
DrawRecord record(int i) {
    return {QStringLiteral("Ruleta"), QStringLiteral("1"), QStringLiteral("Sala"),
            QDateTime(QDate(2024, 5, 17), QTime(10, 0)).addSecs(i), quint64(i) * 0x9E3779B97F4A7C15ULL, 5,
            QStringLiteral("opción %1").arg(i)};
}

TEST(DrawLog, KeepsTheNewest500FirstWithTheirSeeds) {
    test::ScopedFakeServices fakes;
    DrawLog log;
    // Three more than fit: records 0, 1 and 2 drop out, which leaves record 3 as the oldest.
    for (int i = 0; i < DrawLog::kCapacity + 3; ++i) ASSERT_EQ(log.append(record(i)), StoreStatus::ok);
    const QList<DrawRecord> entries = log.entries();
    // Stops here on a wrong size, before first() and last() are called on a list that might be
    // empty.
    ASSERT_EQ(entries.size(), DrawLog::kCapacity);
    EXPECT_EQ(entries.first(), record(DrawLog::kCapacity + 2));
    EXPECT_EQ(entries.last(), record(3));
    // 64-bit seeds survive the JSON round trip exactly.
    EXPECT_EQ(entries.first().seed, quint64(DrawLog::kCapacity + 2) * 0x9E3779B97F4A7C15ULL);
}

TEST(DrawLog, FailedWritesAreReported) {
    test::ScopedFakeServices fakes;
    fakes.preferences->failWrites = true;
    EXPECT_EQ(DrawLog().append(record(1)), StoreStatus::writeFailed);
}

TEST(DrawLog, CsvQuotesCellsAndDisarmsFormulas) {
    DrawRecord r = record(0);
    // Has both a comma and quotes, so the cell must be quoted and its inner quotes doubled.
    r.listName = QStringLiteral("Sala \"VIP\", noche");
    // A spreadsheet would run a cell that starts with an equals sign, so an apostrophe is expected
    // in front of it.
    r.result = QStringLiteral("=HYPERLINK(\"x\")");
    r.seed = 42;
    const QString csv = DrawLog::toCsv({r});
    EXPECT_EQ(csv, QStringLiteral("fecha,herramienta,lista,id de lista,semilla,participantes,resultado\r\n"
                                  "2024-05-17T10:00:00.000,Ruleta,\"Sala \"\"VIP\"\", noche\",1,42,5,"
                                  "\"'=HYPERLINK(\"\"x\"\")\"\r\n"));
}

// Each tool names what took part in its draws; a finished countdown (no
// entrants) shows no count and no seed.
TEST(DrawLog, DetailLineUsesEachToolsWords) {
    struct Case {
        const char* tool;
        const char* list;
        int entrants;
        const char* expected;
    } cases[] = {
        {"Ruleta", "Sala", 12, "Ruleta · Sala · 12 opciones · semilla 7"},
        {"Baúl", "Live", 1, "Baúl · Live · 1 recompensa · semilla 7"},
        {"Rifa", "Sala", 40, "Rifa · Sala · 40 participantes · semilla 7"},
        {"Dados", "Dos dados", 2, "Dados · Dos dados · 2 dados · semilla 7"},
        {"Dados", "Un dado", 1, "Dados · Un dado · 1 dado · semilla 7"},
        {"Ahorcado", "Medio", 190, "Ahorcado · Medio · 190 palabras · semilla 7"},
        {"Cronómetro", "Cuenta regresiva", 0, "Cronómetro · Cuenta regresiva"},
        {"Rifa", "", 3, "Rifa · sin nombre · 3 participantes · semilla 7"},
    };
    for (const Case& c : cases) {
        DrawRecord r = record(0);
        r.tool = QString::fromUtf8(c.tool);
        r.listName = QString::fromUtf8(c.list);
        r.entrants = c.entrants;
        // Set for the countdown row too, so the seed missing from its line is left out by the
        // function and not absent from the record.
        r.seed = 7;
        EXPECT_EQ(drawDetailLine(r), QString::fromUtf8(c.expected));
    }
}

}  // namespace
