/*
 * Converts the career memory from and to JSON, where the text travels under another name than its
 * field, and lists the ids of its facts.
 */
#include "Domain/CareerMemory.h"

#include "Core/Json.h"

QList<qint64> CareerMemory::allFactIDs() const
{
    QList<qint64> ids;
    for (const Section &section : sections) {
        for (const Fact &fact : section.facts)
            ids.append(fact.id);
    }
    return ids;
}

CareerMemory CareerMemory::fromJSON(const json::Reader &reader)
{
    auto memory = json::readFields<CareerMemory>(reader);
    // Has to follow readFields, so that a "markdown" string, even an empty one, replaces what
    // "content" gave.
    if (const auto markdown = reader.member("markdown"); markdown && markdown->isString())
        memory.content = markdown->toString();
    return memory;
}

void CareerMemory::toJSON(json::Writer &writer) const
{
    const auto member = [&writer](std::string_view key, const auto &value) {
        writer.key(key);
        json::write(writer, value);
    };
    writer.beginObject();
    member("markdown", content);
    member("version", version);
    // An unset date and empty collections are left out of the object, while "markdown" and
    // "version" are written every time.
    if (updatedAt)
        member("updated_at", updatedAt);
    if (!basics.isEmpty())
        member("basics", basics);
    if (!sections.isEmpty())
        member("sections", sections);
    writer.endObject();
}
