/*
 * Serves published stories to readers and records what readers do with them. Stories sit in the
 * shared state, while likes, ratings, saves, reports and blocked authors sit in the reader's
 * account. Nothing is added to a story when feedback arrives: withFeedback works out the totals
 * again for each request, by going through the accounts. The catalogue applies it before filtering
 * and sorting, since both depend on the merged marks, and giveFeedback answers with a story
 * computed after its marks are stored.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Story.h"

namespace standin {
namespace {

constexpr std::int64_t pageSize = 6;
constexpr std::int64_t topRating = 5;

/// The story with everybody's likes and ratings added to those that it started with, and the caller's own marks.
Record withFeedback(Call &call, Record story)
{
    // The average is turned back into a sum so that single ratings can be added to it. A story
    // that starts at 4.5 from 10 ratings holds 45 stars; one reader giving 3 makes it 48 from 11,
    // about 4.36.
    const std::string id = textOf(story, "id");
    std::int64_t likes = integerOf(story, "likes");
    std::int64_t ratings = integerOf(story, "ratings");
    double stars = numberOf(story, "rating") * static_cast<double>(ratings);
    for (auto &[userId, reader] : call.state.accounts) {
        if (const Record *given = reader.storyFeedback.find(id)) {
            // A feedback record may hold a like without a rating, so the two are counted
            // separately: the presence of "my_rating" adds one to the divisor, its value goes into
            // the sum.
            likes += flagOf(*given, "liked");
            ratings += given->contains("my_rating");
            stars += numberOf(*given, "my_rating");
        }
    }
    // The caller's marks start as false, so that a reader without feedback still gets both
    // members. The caller's own record, merged in last, overrides them.
    assign(story, {{"likes", likes}, {"ratings", ratings}, {"liked", false}, {"saved", false}});
    if (textOf(story, "creator_id") == call.account().id())
        story["access"] = "owner";
    // Without ratings the story keeps the rating it came with, which also avoids dividing by zero.
    if (ratings > 0)
        story["rating"] = stars / static_cast<double>(ratings);
    const Record *mine = call.account().storyFeedback.find(id);
    return mine ? merged(story, only(*mine, {"liked", "saved", "my_rating"})) : story;
}

Record withoutBody(const Record &story)
{
    return without(story, {"rounds", "reflection"});
}

// Expects a story that has been through withFeedback, because the "shelf" filter reads the
// caller's own "saved" mark.
bool matches(Call &call, const Record &story)
{
    const auto allows = [&](std::string_view filter, const std::string &value) {
        const std::string wanted = call.query(filter);
        return wanted.empty() || wanted == "all" || wanted == value;
    };
    // The line breaks keep a search word from matching across the end of one field and the start
    // of the next.
    const std::string words = textOf(story, "title") + "\n" + textOf(story, "company") + "\n" + textOf(story, "role")
        + "\n" + textOf(story, "preview");
    // Months are compared as strings, so "since" follows the calendar only for a form that puts
    // the year first and pads the month, as "2024-03" does. "similar_to" does no more than leave
    // out the story it names.
    return allows("kind", textOf(story, "kind")) && allows("creator", textOf(story, "creator_id"))
        && allows("price", integerOf(story, "price_cents") > 0 ? "paid" : "free")
        && allows("shelf", flagOf(story, "saved") ? "saved" : "all")
        && containsIgnoringCase(words, trimmed(call.query("q")))
        && containsIgnoringCase(textOf(story, "company"), trimmed(call.query("company")))
        && textOf(story, "month") >= call.query("since") && textOf(story, "id") != call.query("similar_to")
        && !call.account().blockedAuthors.find(textOf(story, "creator_id"));
}

Response catalog(Call &call)
{
    json::array found;
    for (const Record &published : call.state.publishedStories) {
        // The body is dropped before the feedback is merged, so neither the filters nor the listed
        // items ever see the rounds or the reflection.
        if (const Record story = withFeedback(call, withoutBody(published)); matches(call, story))
            found.push_back(story);
    }
    // The sort is stable: stories with equally many likes stay in the order of the collection.
    if (call.query("sort") == "top")
        std::ranges::stable_sort(
            found, std::greater(), [](const json::value &story) { return integerOf(story.as_object(), "likes"); });

    const std::int64_t offset = call.queryNumber("offset", 0);
    const std::int64_t limit = call.queryNumber("limit", pageSize);
    return Record{
        {"items", slice(found, offset, limit)},
        {"total", found.size()},
        {"offset", offset},
        {"limit", limit},
        {"review_policy", reviewPolicy},
        {"creator_bps", creatorShareBps},
        {"tiers", json::array{0, 99, 199, 499}},
        {"apple_ready", false},
        {"stripe_ready", true},
        {"minimum_cents", payoutMinimumCents},
        {"transfers_enabled", true},
    };
}

Record story(Call &call)
{
    return withFeedback(call, call.state.publishedStories.at(call.id()));
}

Response giveFeedback(Call &call)
{
    const Record body = call.body({flag("saved").orAbsent(), flag("liked").orAbsent(), integer("rating").orAbsent()});
    // The reader's rating is stored under another name because "rating" in a story means the
    // average. Fields absent from the request are absent here too, so marks given earlier stay as
    // they were.
    Record marks = without(body, {"rating"});
    if (body.contains("rating")) {
        if (integerOf(body, "rating") < 1 || integerOf(body, "rating") > topRating)
            throw Refusal(400, "body.rating must be from 1 to 5");
        marks["my_rating"] = body.at("rating");
    }
    // Looked up for its effect alone: if the lookup fails, no feedback record has been created
    // yet.
    call.state.publishedStories.at(call.id());
    Collection &feedback = call.account().storyFeedback;
    // There is one record per story and reader, under the story's id. Rating again therefore
    // replaces the earlier value, and withFeedback counts the reader once.
    assign(feedback.find(call.id()) ? feedback.at(call.id()) : feedback.add({{"id", call.id()}}), marks);
    return story(call);
}

Response report(Call &call)
{
    const Record body = call.body({text("revision_id"), text("reason"), text("details")});
    return call.account().storyReports.add(merged(body, {{"story_id", story(call).at("id")}}));
}

Response block(Call &call)
{
    // Here the id of the path is an author's, not a story's. Any one published story of that
    // author will do, as it serves to show that the author exists and to supply the name for the
    // list of blocks.
    const Record *written = call.state.publishedStories.find(having("creator_id", call.id()));
    if (!written)
        throw Refusal(404, "Not found.");
    if (!call.account().blockedAuthors.find(call.id()))
        call.account().blockedAuthors.add({{"id", call.id()}, {"author", written->at("author")}});
    return acknowledged();
}

} // namespace

void addStoryCatalog(Router &router)
{
    router.add("GET /api/stories/catalog", catalog);
    router.add("GET /api/stories/items/*", [](Call &call) { return withoutBody(story(call)); });
    router.add("GET /api/stories/items/*/read", story);
    router.add("PATCH /api/stories/items/*/feedback", giveFeedback);
    router.add("POST /api/stories/items/*/reports", report);

    router.addList("/api/stories/blocks", &Account::blockedAuthors);
    router.add("PUT /api/stories/blocks/*", block);
    router.addDelete("/api/stories/blocks", &Account::blockedAuthors);
}

} // namespace standin
