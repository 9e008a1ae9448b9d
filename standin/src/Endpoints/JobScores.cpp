/*
 * Scores an account's jobs against a weighted rubric and lets the user overrule single scores. The
 * canned rubric applies until the account saves its own. Both score and setItem take the items
 * stored so far, change them and hand them to storeScores, which works out the total and writes
 * everything to the job. An item that the user sets is marked as edited, and score then leaves it
 * alone.
 */
#include "Endpoints/Endpoints.h"

#include "Support/Time.h"

#include <cmath>

namespace standin {
namespace {

constexpr double topLevel = 5;
constexpr std::int64_t fullWeight = 100;

const Shape rubricInput{
    integer("version"),
    record("dimensions", {text("key"), text("name"), integer("weight"), flag("ai_enabled"), text("levels").map()})
        .list(),
};

Record rubric(Call &call)
{
    return call.account().rubric.value_or(call.canned("rubric").as_object());
}

Response saveRubric(Call &call)
{
    Record saved = call.body(rubricInput);
    std::int64_t weight = 0;
    // Counting each weight as at most 101 keeps the sum from overflowing, yet a single weight over
    // 100 still spoils it.
    for (const json::value &dimension : listOf(saved, "dimensions"))
        weight += std::clamp<std::int64_t>(integerOf(dimension.as_object(), "weight"), 0, fullWeight + 1);
    if (weight != fullWeight)
        throw Refusal(400, call.say("权重之和必须为 100。", "The weights must add up to 100."));
    // The version follows the rubric in force, not the one sent, so it has to be read before the
    // new rubric replaces it.
    saved["version"] = integerOf(rubric(call), "version") + 1;
    return call.account().rubric.emplace(saved);
}

Record itemsSoFar(Call &call)
{
    // A job that was never scored has no scores field and starts with no items.
    const json::value *scores = call.account().jobs.at(call.id()).if_contains("scores");
    return scores ? scores->at("items").as_object() : Record();
}

Response storeScores(Call &call, const Record &items)
{
    const Record current = rubric(call);
    double total = 0;
    for (const json::value &dimension : listOf(current, "dimensions")) {
        // A dimension without an item adds nothing, and an item whose key has left the rubric
        // stays stored but does not count.
        if (const json::value *item = items.if_contains(textOf(dimension.at("key"))))
            total += numberOf(item->as_object(), "score") / topLevel * numberOf(dimension.as_object(), "weight");
    }
    // Saving a rubric does not recompute old totals, so each result records the version it was
    // worked out with.
    Record scores{{"rubric_version", current.at("version")}, {"items", items}, {"total", std::round(total)},
        {"evaluated_at", timestamp()}};
    call.account().jobs.update(call.id(), {{"scores", scores}});
    return scores;
}

/// Levels 3 to 5, the same each time for one company, each explained by the rubric's own words for that level.
Response score(Call &call)
{
    call.body({});
    Record items = itemsSoFar(call);
    const std::string company = textOf(call.account().jobs.at(call.id()), "company");
    for (const json::value &dimension : listOf(rubric(call), "dimensions")) {
        const std::string key = textOf(dimension.at("key"));
        // The contains check must come first, because items[key] would insert a missing key.
        const bool edited = items.contains(key) && flagOf(items[key].as_object(), "edited");
        if (edited || dimension.at("ai_enabled") == false)
            continue;
        // Hashing the key along with the company lets the dimensions of one job differ. A
        // remainder of 0, 1 or 2 becomes level 3, 4 or 5.
        const std::size_t level = 3 + std::hash<std::string>()(company + key) % 3;
        const std::string criterion = textOf(dimension.at("levels").as_object(), std::to_string(level));
        items[key] = Record{{"score", level}, {"reason", call.say("示例评分：", "Sample score: ") + criterion},
            {"source", "ai"}, {"edited", false}};
    }
    return storeScores(call, items);
}

Response setItem(Call &call)
{
    const Record body = call.body({text("key"), number("score"), text("reason")});
    Record items = itemsSoFar(call);
    items[textOf(body, "key")] = merged(without(body, {"key"}), {{"source", "user"}, {"edited", true}});
    return storeScores(call, items);
}

} // namespace

void addJobScores(Router &router)
{
    router.add("GET /api/jobs/rubric", rubric);
    router.add("PUT /api/jobs/rubric", saveRubric);
    router.add("POST /api/jobs/*/score", score);
    router.add("PATCH /api/jobs/*/score-item", setItem);
}

} // namespace standin
