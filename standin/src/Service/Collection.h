#pragma once

#include "Support/Json.h"

#include <functional>
#include <list>

namespace standin {

/// Records with an "id", kept in memory in the order in which they are listed. A reference to a record stays valid
/// until that record is removed.
class Collection {
public:
    using Filter = std::function<bool(const Record &)>;

    /// Adds a record as the newest, which is listed first. It gets an id and time stamps unless it has them.
    Record &add(Record record);
    /// Adds a record that is listed last.
    Record &append(Record record);

    Record *find(const Filter &filter);
    Record *find(std::string_view id);
    /// These three refuse an unknown id with 404.
    Record &at(std::string_view id);
    Record &update(std::string_view id, const Record &changes);
    void remove(std::string_view id);

    void removeAll(const Filter &filter);
    json::array list(const Filter &filter = {}) const;
    std::size_t count(const Filter &filter = {}) const;

    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }

private:
    std::list<Record> m_records;
};

/// Selects the records that hold this text under this key; a missing or null member counts as empty.
Collection::Filter having(std::string key, std::string value);

} // namespace standin
