#pragma once

#include <QDateTime>
#include <QList>
#include <algorithm>
#include <functional>
#include <optional>

#include "modules/live_kit/json_list_store.h"

namespace vorela::live {

// The records of one stored list, read with Record::fromJson (which gives
// nothing for an element it cannot read). Unreadable elements are skipped
// from records() but keep their place and their exact JSON, so writing the
// list back never loses them.
//
// Record needs: a QString `id`, `Json toJson() const` and
// `static std::optional<Record> fromJson(const Json&)`.
template <typename Record>
class StoredRecords {
public:
    explicit StoredRecords(StoredElements stored) : damaged_(stored.damaged) {
        for (Json& element : stored.elements) {
            std::optional<Record> record = Record::fromJson(element);
            if (record)
                slots_.push_back({std::move(record), Json()});
            else
                slots_.push_back({std::nullopt, std::move(element)});
        }
    }

    bool damaged() const { return damaged_; }
    int skipped() const {
        return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.record; }));
    }
    QList<Record> records() const {
        QList<Record> list;
        for (const Slot& slot : slots_)
            if (slot.record) list.append(*slot.record);
        return list;
    }

    void append(Record record) { slots_.push_back({std::move(record), Json()}); }
    // Inserts before the readable record at recordIndex (at the end when
    // past the last one).
    void insertAt(int recordIndex, Record record) {
        auto at = slots_.begin();
        for (int seen = 0; at != slots_.end(); ++at)
            if (at->record && seen++ == recordIndex) break;
        slots_.insert(at, Slot{std::move(record), Json()});
    }
    // Position of the first record with that id among the readable ones, -1 when none.
    int indexOf(const QString& id) const {
        int index = 0;
        for (const Slot& slot : slots_)
            if (slot.record) {
                if (slot.record->id == id) return index;
                ++index;
            }
        return -1;
    }
    void prepend(Record record) { slots_.insert(slots_.begin(), Slot{std::move(record), Json()}); }

    // Replaces every record with that id by change(record), in place;
    // returns how many were replaced.
    int replace(const QString& id, const std::function<Record(const Record&)>& change) {
        int count = 0;
        for (Slot& slot : slots_)
            if (slot.record && slot.record->id == id) {
                slot.record = change(*slot.record);
                ++count;
            }
        return count;
    }

    // Removes every record with that id; returns how many.
    int remove(const QString& id) {
        const auto before = slots_.size();
        std::erase_if(slots_, [&](const Slot& s) { return s.record && s.record->id == id; });
        return int(before - slots_.size());
    }

    // Orders the readable records with `before` (stable); unreadable
    // elements go after them in their stored order.
    void sortRecords(const std::function<bool(const Record&, const Record&)>& before) {
        std::stable_sort(slots_.begin(), slots_.end(), [&](const Slot& a, const Slot& b) {
            if (!a.record || !b.record) return a.record && !b.record;
            return before(*a.record, *b.record);
        });
    }

    std::vector<Json> elements() const {
        std::vector<Json> out;
        out.reserve(slots_.size());
        for (const Slot& slot : slots_) out.push_back(slot.record ? slot.record->toJson() : slot.raw);
        return out;
    }

private:
    struct Slot {
        std::optional<Record> record;
        Json raw;  // the element as stored, when it could not be read
    };
    std::vector<Slot> slots_;
    bool damaged_ = false;
};

// A list as a screen shows it: the readable records, and whether part of
// the stored list could not be read.
template <typename Record>
struct ListLoad {
    QList<Record> records;
    int skipped = 0;       // elements that could not be read (kept in storage)
    bool damaged = false;  // the stored text is not a list at all (backed up on the next write)
};

template <typename Record>
ListLoad<Record> loadOf(const StoredRecords<Record>& stored) {
    return {stored.records(), stored.skipped(), stored.damaged()};
}

// The wheel and raffle lists: stored order, new records at the end, an
// updated record keeps its place. Each change is one read-change-write with
// nothing awaited in between. Record also needs `copyWith(QDateTime)` giving
// the record with a new updatedAt.
template <typename Record>
class OrderedRecordStore {
public:
    OrderedRecordStore(QString key, PreferenceStore* prefs) : store_(std::move(key), prefs) {}

    ListLoad<Record> load() const { return loadOf(read()); }

    // Writes exactly these records (unreadable elements are dropped).
    StoreStatus saveAll(const QList<Record>& records) const {
        std::vector<Json> elements;
        for (const Record& r : records) elements.push_back(r.toJson());
        return store_.write(elements) ? StoreStatus::ok : StoreStatus::writeFailed;
    }
    StoreStatus create(const Record& record) const {
        StoredRecords<Record> stored = read();
        stored.append(record);
        return write(stored);
    }
    StoreStatus update(const Record& record, const QDateTime& now) const {
        StoredRecords<Record> stored = read();
        const Record stamped = record.copyWith(now);
        if (stored.replace(record.id, [&](const Record&) { return stamped; }) == 0) return StoreStatus::notFound;
        return write(stored);
    }
    // removedAt: where the first removed record stood (for undoing).
    StoreStatus remove(const QString& id, int* removedAt = nullptr) const {
        StoredRecords<Record> stored = read();
        const int index = stored.indexOf(id);
        if (removedAt) *removedAt = index;
        if (stored.remove(id) == 0) return StoreStatus::notFound;
        return write(stored);
    }
    // Puts a removed record back at its old position (undo of a delete).
    StoreStatus restore(const Record& record, int index) const {
        StoredRecords<Record> stored = read();
        if (stored.indexOf(record.id) >= 0) return StoreStatus::ok;
        stored.insertAt(index, record);
        return write(stored);
    }

private:
    StoredRecords<Record> read() const { return StoredRecords<Record>(store_.read()); }
    StoreStatus write(const StoredRecords<Record>& stored) const {
        return store_.write(stored.elements()) ? StoreStatus::ok : StoreStatus::writeFailed;
    }

    JsonListStore store_;
};

}  // namespace vorela::live
