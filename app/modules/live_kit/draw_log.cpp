/*
 * Keeps a log of draws as JSON, newest first, and turns records into a detail line or CSV text.
 * append() and clear() rewrite the whole stored list, and entries() parses it into records.
 */
#include "modules/live_kit/draw_log.h"

#include <algorithm>
#include <cmath>

#include "modules/live_kit/stored_date.h"
#include "modules/live_kit/stored_records.h"

namespace vorela::live {

Json DrawRecord::toJson() const {
    Json json = Json::object();
    json["tool"] = tool.toStdString();
    json["listId"] = listId.toStdString();
    json["listName"] = listName.toStdString();
    json["time"] = formatStoredDate(time).toStdString();
    json["seed"] = QString::number(seed).toStdString();  // 64 bits do not fit a JSON double
    json["entrants"] = entrants;
    json["result"] = result.toStdString();
    return json;
}

// Tool, seed, time, result and entrants are required, and a record lacking one is refused whole.
// The list's id and name may be missing and then become empty.
std::optional<DrawRecord> DrawRecord::fromJson(const Json& json) {
    const auto tool = jsonText(json, "tool");
    const auto seedText = jsonText(json, "seed");
    const auto timeText = jsonText(json, "time");
    const auto result = jsonText(json, "result");
    if (!tool || !seedText || !timeText || !result) return std::nullopt;
    bool ok = false;
    // ok turns false for text that is not a number or does not fit 64 bits, so a damaged seed
    // rejects the record instead of passing as 0.
    const quint64 seed = seedText->toULongLong(&ok);
    const std::optional<QDateTime> time = parseStoredDate(*timeText);
    const auto entrants = json.find("entrants");
    if (!ok || !time || entrants == json.end() || !entrants->is_number()) return std::nullopt;
    const double count = entrants->get<double>();
    DrawRecord record;
    record.tool = *tool;
    record.listId = jsonText(json, "listId").value_or(QString());
    record.listName = jsonText(json, "listName").value_or(QString());
    record.time = *time;
    record.seed = seed;
    // Converting an out-of-range double to int is undefined, so the count is clamped first: -3
    // becomes 0 and 2.7 becomes 2. Infinity and NaN give 0.
    record.entrants = std::isfinite(count) ? int(std::clamp(count, 0.0, 1e9)) : 0;
    record.result = *result;
    return record;
}

namespace {
// DrawRecord has no id; the log never replaces single entries.
struct LoggedDraw : DrawRecord {
    // Stays empty, as fromJson() fills in only the DrawRecord part.
    QString id;
    static std::optional<LoggedDraw> fromJson(const Json& json) {
        auto record = DrawRecord::fromJson(json);
        if (!record) return std::nullopt;
        return LoggedDraw{*record, {}};
    }
};
}  // namespace

DrawLog::DrawLog(PreferenceStore* prefs) : store_(preferenceKey(), prefs) {}

QList<DrawRecord> DrawLog::entries() const {
    QList<DrawRecord> list;
    for (const LoggedDraw& d : StoredRecords<LoggedDraw>(store_.read()).records()) list.append(d);
    return list;
}

StoreStatus DrawLog::append(const DrawRecord& record) {
    // Works on the raw elements, so older entries are written back without passing through
    // DrawRecord.
    std::vector<Json> elements = store_.read().elements;
    elements.insert(elements.begin(), record.toJson());
    // New entries go in at the front, so cutting the tail drops the oldest.
    if (elements.size() > size_t(kCapacity)) elements.resize(kCapacity);
    return store_.write(elements) ? StoreStatus::ok : StoreStatus::writeFailed;
}

StoreStatus DrawLog::clear() {
    return store_.write({}) ? StoreStatus::ok : StoreStatus::writeFailed;
}

QString csvCell(const QString& text) {
    QString cell = text;
    // Spreadsheets take a cell starting with one of these characters as a formula or strip it; the
    // apostrophe makes it text, so =1+1 becomes '=1+1. It is added before the quoting so that it
    // ends up inside the quotes.
    if (!cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.front())) cell.prepend(QLatin1Char('\''));
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')) ||
        cell.contains(QLatin1Char('\r')) || cell.contains(QLatin1Char(';'))) {
        // Inner quotes are doubled before the outer pair is added, or the outer pair would be
        // doubled too: a"b becomes "a""b". The semicolon counts because some locales use it as the
        // separator.
        cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

namespace {

// What the entrants of each tool's draws are, singular and plural.
std::pair<QString, QString> entrantNouns(const QString& tool) {
    // The match is on the exact tool text in the record; any other tool gets the general word for
    // participants.
    if (tool == QStringLiteral("Ruleta")) return {QStringLiteral("opción"), QStringLiteral("opciones")};
    if (tool == QStringLiteral("Baúl")) return {QStringLiteral("recompensa"), QStringLiteral("recompensas")};
    if (tool == QStringLiteral("Dados")) return {QStringLiteral("dado"), QStringLiteral("dados")};
    if (tool == QStringLiteral("Ahorcado")) return {QStringLiteral("palabra"), QStringLiteral("palabras")};
    return {QStringLiteral("participante"), QStringLiteral("participantes")};
}

}  // namespace

QString drawDetailLine(const DrawRecord& r) {
    // Passing both texts in one arg() call keeps a list name containing %1 or %2 from being filled
    // in as a placeholder.
    QString detail =
        QStringLiteral("%1 · %2").arg(r.tool, r.listName.isEmpty() ? QStringLiteral("sin nombre") : r.listName);
    // With no entrants the seed is left out as well. One entrant of "Ruleta" with seed 42 and no
    // list name reads "Ruleta · sin nombre · 1 opción · semilla 42".
    if (r.entrants > 0) {
        const auto [one, many] = entrantNouns(r.tool);
        detail += QStringLiteral(" · %1 %2 · semilla %3").arg(r.entrants).arg(r.entrants == 1 ? one : many).arg(r.seed);
    }
    return detail;
}

QString DrawLog::toCsv(const QList<DrawRecord>& records) {
    QString csv = QStringLiteral("fecha,herramienta,lista,id de lista,semilla,participantes,resultado\r\n");
    for (const DrawRecord& r : records) {
        // The cells must keep the order of the header line above, since nothing else ties a value
        // to its column.
        const QStringList cells{formatStoredDate(r.time), r.tool, r.listName, r.listId, QString::number(r.seed),
                                QString::number(r.entrants), r.result};
        QStringList quoted;
        for (const QString& cell : cells) quoted << csvCell(cell);
        csv += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return csv;
}

}  // namespace vorela::live
