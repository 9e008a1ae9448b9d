/*
 * Keeps records in a linked list whose order is the listing order. Both ways of adding pass
 * through stamped(), so a stored record has an id by which at(), update() and remove() can find
 * it. Those three share the 404 that at() throws.
 */
#include "Service/Collection.h"

#include "Service/Response.h"
#include "Support/Random.h"
#include "Support/Time.h"

#include <algorithm>

namespace standin {
namespace {

Record stamped(Record record)
{
    // emplace leaves an existing key alone, so a record that brings its own id or times keeps
    // them. updated_at must come last because it copies created_at.
    record.emplace("id", newId());
    record.emplace("created_at", timestamp());
    record.emplace("updated_at", textOf(record, "created_at"));
    return record;
}

} // namespace

Record &Collection::add(Record record)
{
    return m_records.emplace_front(stamped(std::move(record)));
}

Record &Collection::append(Record record)
{
    return m_records.emplace_back(stamped(std::move(record)));
}

Record *Collection::find(const Filter &filter)
{
    const auto found = std::ranges::find_if(m_records, filter);
    return found == m_records.end() ? nullptr : &*found;
}

Record *Collection::find(std::string_view id)
{
    return find(having("id", std::string(id)));
}

Record &Collection::at(std::string_view id)
{
    if (Record *record = find(id))
        return *record;
    throw Refusal(404, "Not found.");
}

Record &Collection::update(std::string_view id, const Record &changes)
{
    return assign(at(id), merged(changes, {{"updated_at", timestamp()}}));
}

void Collection::remove(std::string_view id)
{
    // at() comes first to refuse an unknown id. The filter owns its copy of the id, so it outlives
    // the record it removes.
    removeAll(having("id", textOf(at(id), "id")));
}

void Collection::removeAll(const Filter &filter)
{
    m_records.remove_if(filter);
}

json::array Collection::list(const Filter &filter) const
{
    json::array records;
    for (const Record &record : m_records) {
        // A default Filter is an empty function, which would throw if called, so it is tested
        // first and selects everything.
        if (!filter || filter(record))
            records.emplace_back(record);
    }
    return records;
}

std::size_t Collection::count(const Filter &filter) const
{
    return filter ? static_cast<std::size_t>(std::ranges::count_if(m_records, filter)) : m_records.size();
}

Collection::Filter having(std::string key, std::string value)
{
    return
        [key = std::move(key), value = std::move(value)](const Record &record) { return textOf(record, key) == value; };
}

} // namespace standin
