#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "modules/live_kit/json_list_store.h"

namespace vorela::live {

// One draw of a live tool: a wheel spin, a chest deal, a raffle elimination
// or final draw, a dice throw... `seed` is the seed the draw's generator
// started from, so the result can be replayed (see random_source.h).
struct DrawRecord {
    QString tool;       // "Ruleta", "Baúl", "Rifa", ...
    QString listId;     // id of the stored list, empty when there is none
    QString listName;
    QDateTime time;     // local
    quint64 seed = 0;
    int entrants = 0;   // how many entries took part
    QString result;     // what was drawn, as shown

    Json toJson() const;
    static std::optional<DrawRecord> fromJson(const Json& json);
    friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

// The history of draws of every live tool, newest first, capped at
// kCapacity entries, under its own preference key.
class DrawLog {
public:
    static constexpr int kCapacity = 500;
    static QString preferenceKey() { return QStringLiteral("live_draw_log"); }

    explicit DrawLog(PreferenceStore* prefs = nullptr);

    // Newest first; unreadable entries are left out.
    QList<DrawRecord> entries() const;
    // Adds record at the front, dropping the oldest beyond the capacity.
    StoreStatus append(const DrawRecord& record);
    StoreStatus clear();

    // The history as CSV (header line, then one line per entry, CRLF):
    // fecha, herramienta, lista, id de lista, semilla, participantes,
    // resultado. Cells that a spreadsheet would take for a formula are
    // prefixed with an apostrophe.
    static QString toCsv(const QList<DrawRecord>& records);

private:
    JsonListStore store_;
};

// The line under a draw in the history: tool, list, what took part in the
// tool's own words ("12 opciones", "40 participantes", "2 dados",
// "190 palabras") and the seed. A result that was not drawn (a finished
// countdown, no entrants) shows tool and list only.
QString drawDetailLine(const DrawRecord& record);

// Quotes one CSV cell when needed.
QString csvCell(const QString& text);

}  // namespace vorela::live
