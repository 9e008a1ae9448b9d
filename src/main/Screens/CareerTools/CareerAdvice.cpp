/*
 * Picks the parts of a JSON reply that can be shown and drops the rest without failing. `of()`
 * reads through small helpers that turn a missing or mistyped value into an empty string or list,
 * and `hasContent()` then tells whether anything is left.
 */
#include "Screens/CareerTools/CareerAdvice.h"

namespace {

QString textOf(const JSONValue &value, const QString &key)
{
    return value[key].string().value_or(QString());
}

/// The strings that are not empty, in their order. Others are left out.
QStringList itemsOf(const JSONValue &list)
{
    QStringList items;
    if (const JSONValue::Array *array = list.array()) {
        for (const JSONValue &item : *array) {
            if (const std::optional<QString> text = item.string(); text && !text->isEmpty())
                items.append(*text);
        }
    }
    return items;
}

// `read` decides about each element: what it returns is kept in order, and nothing means that the
// element is left out.
template <class Item, class Read> QList<Item> entriesOf(const JSONValue &list, Read read)
{
    QList<Item> entries;
    if (const JSONValue::Array *array = list.array()) {
        for (const JSONValue &element : *array) {
            if (const std::optional<Item> entry = read(element))
                entries.append(*entry);
        }
    }
    return entries;
}

} // namespace

CareerAdvice CareerAdvice::of(const JSONValue &reply)
{
    CareerAdvice advice;
    advice.summary = reply["summary"].string();
    // The second key is tried only if `summary` is not a string at all.
    if (!advice.summary)
        advice.summary = reply["advice"].string();
    const JSONValue profile = reply["skill_profile"];
    advice.strengths = itemsOf(profile["strengths"]);
    advice.weaknesses = itemsOf(profile["weaknesses"]);
    advice.plan = entriesOf<Step>(reply["improvement_plan"], [](const JSONValue &element) -> std::optional<Step> {
        // One text is enough: {"skill": "SQL"} gives a step with an empty suggestion, while {}
        // gives none.
        Step step{textOf(element, "skill"), textOf(element, "suggestion")};
        if (step.skill.isEmpty() && step.suggestion.isEmpty())
            return {};
        return step;
    });
    advice.paths = entriesOf<Path>(reply["career_paths"], [](const JSONValue &element) -> std::optional<Path> {
        Path path{textOf(element, "role"), textOf(element, "reason"), textOf(element, "gap")};
        if (path.role.isEmpty() && path.reason.isEmpty() && path.gap.isEmpty())
            return {};
        return path;
    });
    return advice;
}

bool CareerAdvice::hasContent() const
{
    // A summary can be present and yet empty, which does not count as content.
    return (summary && !summary->isEmpty()) || !strengths.isEmpty() || !weaknesses.isEmpty() || !plan.isEmpty()
        || !paths.isEmpty();
}
