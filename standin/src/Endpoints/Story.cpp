/*
 * Prepares stories for saving and for showing: one function stamps a new revision and derives its
 * figures from the rounds, the other makes a copy without the internal fields.
 */
#include "Endpoints/Story.h"

#include "Support/Random.h"

namespace standin {

Record revised(Record story)
{
    constexpr std::size_t questionsPerMinute = 2;
    const json::array rounds = listOf(story, "rounds");
    std::size_t questions = 0;
    for (const json::value &round : rounds)
        questions += round.at("questions").as_array().size();

    // Minutes use whole-number division: five questions give 3, none gives 1.
    return assign(story,
        {
            {"revision_id", newId()},
            {"edit_token", newSecret()},
            {"version", integerOf(story, "version") + 1},
            {"question_count", questions},
            {"minutes", 1 + questions / questionsPerMinute},
            {"round_names", mapped(rounds, [](const Record &round) { return round.at("label"); })},
        });
}

Record publicCopy(const Record &story)
{
    // A new internal field must be added to this list, or the public copy will show it.
    return merged(
        without(story, {"edit_token", "status", "moderation", "review_note", "live_version"}), {{"shareable", true}});
}

} // namespace standin
