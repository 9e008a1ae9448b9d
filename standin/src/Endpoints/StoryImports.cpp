/*
 * Turns recordings and documents of the account into material for a story. A client can list the
 * completed recordings and page through the questions heard in one, or have a recording or
 * document parsed into a draft with one round. The source selects the title and, for questions,
 * the language; the questions themselves come from the sample exchanges, not from the source's
 * content.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Samples/Content.h"

namespace standin {
namespace {

constexpr std::int64_t pageSize = 20;

// "more" tells whether anything follows this page. With 45 items, offset 20 gives 40 < 45 and so
// true, while offset 40 gives 60 and so false.
Response page(const Call &call, const json::array &items)
{
    const std::int64_t offset = call.queryNumber("offset", 0);
    return Record{
        {"items", slice(items, offset, pageSize)}, {"more", offset + pageSize < std::ssize(items)}, {"skipped", 0}};
}

Response recordings(Call &call)
{
    return page(call,
        mapped(call.account().recordings.list(having("status", "completed")),
            [](const Record &recording) { return only(recording, {"id", "title", "created_at"}); }));
}

/// The questions heard in a recording, in order. Interviewers come back to a question in other words and cases, and
/// some of what was asked names a person or a company and is withheld: those are passed over, and counted as such.
struct Heard {
    std::string prompt;
    bool withheld = false;
};

// Each exchange yields two entries, so the list is twice as long as the samples. Even ones are
// followed by the same question with extra white space, odd ones by a withheld copy. The result is
// the same on each call, which lets prompts page through it by offset.
std::vector<Heard> heardIn(Language language)
{
    std::vector<Heard> heard;
    const json::array &exchanges = sampleExchanges(language);
    for (std::size_t index = 0; index < exchanges.size(); ++index) {
        const std::string question(exchanges[index].as_object().at("question").as_string());
        heard.push_back({question});
        if (index % 2 == 0)
            heard.push_back({"  " + question + "\n"});
        if (index % 2 == 1)
            heard.push_back({question, true});
    }
    return heard;
}

constexpr std::int64_t promptPageSize = 4;

Response prompts(Call &call)
{
    const std::vector<Heard> heard = heardIn(languageOf(call, call.account().recordings.at(call.id())));
    // The offset indexes a vector below, so negative values are raised to 0. One past the end
    // leaves the loop without a turn and gives an empty page with "more" false.
    const std::int64_t offset = std::max<std::int64_t>(call.queryNumber("offset", 0), 0);
    const std::int64_t end = std::min<std::int64_t>(offset + promptPageSize, std::ssize(heard));
    json::array items;
    std::int64_t skipped = 0;
    // Withheld entries take up room in the page without being returned. Given two or more
    // exchanges, offset 0 covers four entries and returns three items with one skipped, so the
    // next page starts at the offset plus both numbers, here 4.
    for (std::int64_t index = offset; index < end; ++index) {
        if (heard[index].withheld)
            ++skipped;
        else
            items.emplace_back(heard[index].prompt);
    }
    return Record{{"items", items}, {"more", end < std::ssize(heard)}, {"skipped", skipped}};
}

Response draftFrom(Call &call, const Record &source)
{
    const Record hints =
        call.body({text("company"), text("role"), text("location"), text("round_label"), text("language")});
    // Question and answer are renamed to "prompt" and "notes", the names under which the studio
    // accepts the questions of a round.
    const json::array questions = mapped(sampleExchanges(call.language), [](const Record &exchange) {
        return Record{{"prompt", exchange.at("question")}, {"notes", exchange.at("answer")}};
    });
    // The canned draft supplies what the request does not: company, role and location come from
    // the hints, the title from the source.
    Record draft = merged(call.canned("story_draft").as_object(), only(hints, {"company", "role", "location"}));
    draft["title"] = source.at("title");
    // emplace_array discards the rounds of the canned draft, so that the new one is the only round
    // and "round_count" holds.
    draft["rounds"].emplace_array().push_back(Record{{"label", hints.at("round_label")}, {"questions", questions}});

    // Checked on the finished draft, so an empty hint is reported as missing even if the canned
    // draft had a value there.
    json::array missing;
    for (const char *field : {"company", "role", "location", "month"}) {
        if (textOf(draft, field).empty())
            missing.emplace_back(field);
    }
    Record meta{{"round_count", 1}, {"question_count", questions.size()}, {"redacted_count", 0},
        {"missing_fields", missing}, {"language", languageCode(call.language)}, {"truncated", false}};
    // Present for sources that have a duration, and cut to whole seconds: 61.9 becomes 61.
    if (source.contains("duration_seconds"))
        meta["duration_seconds"] = static_cast<std::int64_t>(numberOf(source, "duration_seconds"));
    return Record{{"draft", draft}, {"meta", meta}};
}

} // namespace

void addStoryImports(Router &router)
{
    const std::string path = "/api/stories/imports";
    router.add("GET " + path + "/recordings", recordings);
    router.add("GET " + path + "/recordings/*", prompts);
    router.add("POST " + path + "/audio/*/parse",
        [](Call &call) { return draftFrom(call, call.account().recordings.at(call.id())); });
    router.add("POST " + path + "/documents/*/parse",
        [](Call &call) { return draftFrom(call, call.account().knowledge.at(call.id())); });
}

} // namespace standin
