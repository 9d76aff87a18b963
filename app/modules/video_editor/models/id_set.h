#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace vorela {

// A set of ids that remembers insertion order (selections, edited tracks).
// Equality compares members and order.
class IdSet {
public:
    IdSet() = default;
    IdSet(std::initializer_list<QString> ids) {
        for (const QString& id : ids) insert(id);
    }
    static IdSet fromList(const QStringList& ids) {
        IdSet set;
        for (const QString& id : ids) set.insert(id);
        return set;
    }

    bool contains(const QString& id) const { return ids_.contains(id); }
    // Adds at the end; false when already present.
    bool insert(const QString& id) {
        if (ids_.contains(id)) return false;
        ids_.append(id);
        return true;
    }
    bool remove(const QString& id) { return ids_.removeOne(id); }
    void clear() { ids_.clear(); }
    qsizetype size() const { return ids_.size(); }
    bool isEmpty() const { return ids_.isEmpty(); }
    const QString& last() const { return ids_.last(); }
    const QStringList& values() const { return ids_; }
    QStringList::const_iterator begin() const { return ids_.cbegin(); }
    QStringList::const_iterator end() const { return ids_.cend(); }

    bool operator==(const IdSet&) const = default;

private:
    QStringList ids_;
};

}  // namespace vorela
