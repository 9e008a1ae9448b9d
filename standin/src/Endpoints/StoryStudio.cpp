/*
 * Lets authors write, submit and withdraw their stories and create keys. A story lives in the
 * author's account as a working copy, and approval puts a separate public copy into the shared
 * state, so later edits do not reach readers until they are approved too. Most changes must
 * present the story's current edit token. No timer drives a review: it moves on when the author
 * lists the stories or asks for the status.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Story.h"
#include "Support/Random.h"
#include "Support/Time.h"

namespace standin {
namespace {

constexpr std::int64_t pageSize = 20;
constexpr std::int64_t longestKeyLifetimeDays = 3650;
constexpr std::size_t keyHintLength = 4;

// The edit token is optional because creating and saving share this shape, and a new story has no
// token yet.
const Shape draftInput{
    text("edit_token").orAbsent(),
    text("author"),
    text("company"),
    text("role"),
    text("location"),
    text("month"),
    text("title"),
    text("preview"),
    text("kind"),
    text("outcome"),
    integer("price_cents"),
    record("rounds", {text("label"), record("questions", {text("prompt"), text("notes")}).list()}).list(),
    text("reflection"),
};

/// The story of the path, provided that `body` carries its current edit token.
Record &storyToChange(Call &call, const Record &body)
{
    Record &story = call.account().stories.at(call.id());
    if (textOf(body, "edit_token") != textOf(story, "edit_token"))
        throw Refusal(409,
            call.say(
                "这篇面经已在别处修改，请刷新后重试。", "This story was changed elsewhere. Reload it and try again."));
    return story;
}

// Drops the traces of the last review. A published copy is left alone, so readers keep seeing it
// while the author works on the next revision.
Record &backToDraft(Record &story)
{
    story = without(story, {"moderation", "review_note"});
    return assign(story, {{"status", "draft"}});
}

/// A review goes from "queued" over "checking" to "approved", which publishes the story.
Record &afterReview(Call &call, Record &story)
{
    if (textOf(story, "status") != "review" || !call.state.nextStageIsDue(story))
        return story;
    json::value &state = story["moderation"].at("state");
    if (state == "queued") {
        state = "checking";
        return story;
    }
    state = "approved";
    // The earlier public copy goes first, so that publishing a new revision replaces it and does
    // not list the story twice.
    call.state.publishedStories.removeAll(having("id", textOf(story, "id")));
    call.state.publishedStories.add(publicCopy(story));
    return assign(story, {{"status", "published"}, {"live_version", story.at("version")}});
}

Response list(Call &call)
{
    // Reviews are moved on before the page is cut, so the reply shows the new states, and stories
    // outside the page advance as well.
    for (Record &story : call.account().stories)
        afterReview(call, story);
    return slice(call.account().stories.list(), call.queryNumber("offset", 0), pageSize);
}

Response create(Call &call)
{
    // The creator and the status are merged over the body, so the server decides both.
    return call.account().stories.add(
        revised(merged(call.body(draftInput), {{"creator_id", call.account().id()}, {"status", "draft"}})));
}

Response save(Call &call)
{
    const Record body = call.body(draftInput);
    Record &story = storyToChange(call, body);
    story = revised(merged(story, body));
    return backToDraft(story);
}

Response submit(Call &call)
{
    const Record body = call.body(
        {text("edit_token"), flag("rights_confirmed"), integer("creator_bps"), text("review_policy").orAbsent()});
    if (!flagOf(body, "rights_confirmed"))
        throw Refusal(
            400, call.say("请先确认你有权发布这些内容。", "Confirm that you have the right to publish this."));
    // Starts the chain that afterReview continues. The public copy, if there is one, stays in
    // place until approval.
    return assign(storyToChange(call, body), {{"status", "review"}, {"moderation", Record{{"state", "queued"}}}});
}

// Asks for no edit token, unlike saving or discarding. The working copy remains with the author as
// "retired"; the public one is removed.
Response retire(Call &call)
{
    call.account().stories.update(call.id(), {{"status", "retired"}, {"live_version", nullptr}});
    call.state.publishedStories.removeAll(having("id", call.id()));
    return acknowledged();
}

/// Discarding a revision of a published story leaves the published one.
Response discard(Call &call)
{
    Record &story = storyToChange(call, call.body({text("edit_token")}));
    // With a public copy, its members are written over the working copy, which undoes the author's
    // edits, while members that the public copy lacks stay. A story that was never published, or
    // has been retired, is removed altogether.
    if (const Record *live = call.state.publishedStories.find(call.id()))
        assign(backToDraft(story), merged(*live, {{"status", "published"}}));
    else
        call.account().stories.remove(call.id());
    return acknowledged();
}

Response createKey(Call &call)
{
    const Record body = call.body({text("label"), integer("days"), flag("can_read"), integer("daily_limit")});
    // Requests outside the range are adjusted, not refused: 0 days becomes 1, and 10000 becomes
    // 3650.
    const std::int64_t days = std::clamp<std::int64_t>(integerOf(body, "days"), 1, longestKeyLifetimeDays);
    const std::string token = "qvs_" + newSecret();
    const Record &key = call.account().storyKeys.add(merged(without(body, {"days"}),
        {
            {"hint", "…" + token.substr(token.size() - keyHintLength)},
            {"expires_at", timestamp(static_cast<double>(days))},
            {"served_today", 0},
        }));
    // The reply is the one place where the whole token appears. The stored record keeps its last
    // four characters as a hint, so a lost token cannot be read back from it.
    return merged(key, {{"token", token}});
}

} // namespace

void addStoryStudio(Router &router)
{
    const std::string path = "/api/stories/studio";
    router.add("GET " + path, list);
    router.add("POST " + path, create);
    router.addRead(path, &Account::stories);
    router.add("PUT " + path + "/*", save);
    router.add("GET " + path + "/*/status",
        [](Call &call) { return afterReview(call, call.account().stories.at(call.id())); });
    router.add("POST " + path + "/*/submit", submit);
    router.add("POST " + path + "/*/withdraw",
        [](Call &call) { return backToDraft(storyToChange(call, call.body({text("edit_token")}))); });
    router.add("POST " + path + "/*/discard", discard);
    router.add("POST " + path + "/*/retire", retire);

    router.addList("/api/stories/keys", &Account::storyKeys);
    router.add("POST /api/stories/keys", createKey);
    router.addDelete("/api/stories/keys", &Account::storyKeys);
}

} // namespace standin
