/*
 * Keeps question cards and decides when each is to be asked again. A review turns a rating into a
 * streak, an ease and an interval, and writes the next review time, which the due list later
 * compares with the present. Both lists share one filter taken from the query. New cards are given
 * no review fields here, so the code that reads those must cope with their absence.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Support/Time.h"

#include <cmath>

namespace standin {
namespace {

constexpr std::int64_t defaultLimit = 50;

// The SM-2 method of spaced repetition.
constexpr std::int64_t passingRating = 3;
constexpr std::int64_t topRating = 5;
// Passing ratings in a row; a single failing one starts the count again.
constexpr std::int64_t masteredStreak = 3;
constexpr double firstEase = 2.5;
constexpr double leastEase = 1.3;
// In days, like the limit below. It is the least interval from the second passing review on.
constexpr double secondInterval = 6;
// Caps the interval at about ten years, as it is otherwise multiplied at each passing review.
constexpr double longestInterval = 3650;

// A filter that is empty lets every card pass, and a card has to satisfy all of them. The texts
// are joined by line breaks so that a one-line search cannot match across the end of one and the
// start of the next.
bool matches(const Call &call, const Record &card)
{
    const auto passes = [&](std::string_view filter, std::string_view key) {
        return call.query(filter).empty() || call.query(filter) == textOf(card, key);
    };
    const std::string words =
        textOf(card, "question") + "\n" + textOf(card, "original_answer") + "\n" + textOf(card, "my_answer");
    return passes("recording_id", "source_recording_id") && passes("status", "status")
        && containsIgnoringCase(words, trimmed(call.query("search")));
}

// Times are compared as text. A card that was never reviewed has an empty time, which sorts before
// any other, so it is due at once.
bool isDue(const Record &card)
{
    return textOf(card, "next_review_at") <= timestamp();
}

Response list(Call &call)
{
    const json::array found =
        call.account().questionCards.list([&](const Record &card) { return matches(call, card); });
    const std::int64_t offset = call.queryNumber("offset", 0);
    const std::int64_t limit = call.queryNumber("limit", defaultLimit);
    Record page{{"items", slice(found, offset, limit)}, {"next_offset", nullptr}};
    // With 120 cards and a limit of 50, offset 50 gives 100 as the next offset, while offset 100
    // leaves it null because 150 is past the end.
    if (offset + limit < std::ssize(found))
        page["next_offset"] = offset + limit;
    return page;
}

Response due(Call &call)
{
    const Collection &cards = call.account().questionCards;
    const json::array found = cards.list([&](const Record &card) { return isDue(card) && matches(call, card); });
    // The due count follows the filters but not the limit. The other figures cover the whole
    // collection, whatever the query says.
    const Record statistics{
        {"due_count", found.size()},
        {"new_count", cards.count(having("last_reviewed_at", ""))},
        {"reviewed_today",
            cards.count([](const Record &card) { return textOf(card, "last_reviewed_at").starts_with(date()); })},
        {"mastered_count", cards.count(having("status", "mastered"))},
        {"total_count", cards.count()},
    };
    return Record{{"items", slice(found, 0, call.queryNumber("limit", defaultLimit))}, {"stats", statistics}};
}

Response create(Call &call)
{
    const Record body = call.body({text("question"), text("answer"), text("language")});
    return call.account().questionCards.add(
        {{"question", body.at("question")}, {"my_answer", body.at("answer")}, {"status", "new"}});
}

Response review(Call &call)
{
    const std::int64_t rating = integerOf(call.body({integer("rating")}), "rating");
    if (rating < 0 || rating > topRating)
        throw Refusal(400, "body.rating must be from 0 to 5");

    Record &card = call.account().questionCards.at(call.id());
    // A rating of 3 or more extends the streak; a lower one sets it back to zero.
    const std::int64_t streak = rating >= passingRating ? integerOf(card, "streak") + 1 : 0;
    const auto shortfall = static_cast<double>(topRating - rating);
    const double easeBefore = card.contains("ease_factor") ? numberOf(card, "ease_factor") : firstEase;
    // Rating 5 adds 0.1, rating 4 changes nothing, and rating 3 takes away 0.14, so 2.5 becomes
    // 2.36. Rating 0 takes away 0.8. The lower bound stops repeated failures from shrinking the
    // factor further.
    const double ease = std::max(leastEase, easeBefore + 0.1 - shortfall * (0.08 + shortfall * 0.02));
    const double grown =
        std::clamp(std::round(numberOf(card, "interval_days") * ease), secondInterval, longestInterval);
    // A failed card and a first success both come back after one day. A new card rated 4 each time
    // gets 1, then 6 (2.5 rounds to 3 and is raised), then 15, then 38 days.
    const double interval = streak <= 1 ? 1 : grown;
    return assign(card,
        {
            {"status",
                streak == 0                   ? "wrong"
                    : streak < masteredStreak ? "review"
                                              : "mastered"},
            {"review_count", integerOf(card, "review_count") + 1},
            {"streak", streak},
            {"ease_factor", ease},
            {"interval_days", interval},
            {"last_reviewed_at", timestamp()},
            {"next_review_at", timestamp(interval)},
        });
}

Response extractFromDocument(Call &call)
{
    call.body({});
    // The cards are already stored when they are returned, each with the document's title as its
    // source.
    const json::array cards =
        addSampleQuestionCards(call, {{"source_title", call.account().knowledge.at(call.id()).at("title")}});
    return Record{{"created", cards.size()}, {"items", cards}};
}

} // namespace

void addQuestionCards(Router &router)
{
    const std::string path = "/api/question-cards";
    router.add("GET " + path, list);
    router.add("GET " + path + "/due", due);
    router.add("POST " + path, create);
    router.addRead(path, &Account::questionCards);
    // Setting the status here leaves the streak and the next review time alone, so a card marked
    // by hand keeps its place in the schedule.
    router.add("PUT " + path + "/*", [](Call &call) {
        const Shape changes{text("question").orAbsent(), text("my_answer").orAbsent(), text("status").orAbsent()};
        return call.account().questionCards.update(call.id(), call.body(changes));
    });
    router.addDelete(path, &Account::questionCards);
    router.add("POST " + path + "/*/review", review);
    router.add("POST " + path + "/from-document/*", extractFromDocument);
}

} // namespace standin
