/*
 * Serves an account's offers, goal and stored answers, along with a city list in the language of
 * the call. Offers are joined with their job's scores when they are read, and the analysis of an
 * answer is written into the stored answer. Replies that a model would write are canned and get a
 * pause before their first piece.
 */
#include "Endpoints/Endpoints.h"

#include "Samples/Content.h"
#include "Service/Streams.h"

namespace standin {
namespace {

constexpr std::int64_t defaultCityCount = 8;
constexpr std::int64_t defaultLimit = 20;

// Optional fields are declared `orNull` here but `orAbsent` in the goal below.
const Shape offerInput{
    text("company"),
    text("position"),
    text("job_id").orNull(),
    text("location").orNull(),
    text("remote_policy").orNull(),
    number("base_salary").orNull(),
    number("bonus").orNull(),
    text("equity").orNull(),
    number("equity_value").orNull(),
    text("benefits").orNull(),
    text("salary_currency"),
    text("deadline").orNull(),
    text("status"),
    text("notes").orNull(),
    text("pros").orNull(),
    text("cons").orNull(),
};

const Shape goalInput{
    text("employment_status"),
    text("current_company").orAbsent(),
    number("current_salary").orAbsent(),
    text("current_salary_currency").orAbsent(),
    number("expected_salary"),
    text("expected_salary_currency"),
    text("salary_period"),
    text("expected_work_start"),
    text("expected_work_end"),
    text("expected_days_off_pattern"),
    record("expected_cities", {text("id"), text("name_zh"), text("name_en"), text("country").orAbsent()}).list(),
    text("other_requirements").orAbsent(),
    text("target_roles").list().orAbsent(),
};

Response offers(Call &call)
{
    // The scores are looked up on each read and not stored with the offer, so they follow the job.
    // An offer whose job is not found, or has no scores, is returned as it is.
    return mapped(call.account().offers.list(), [&](const Record &offer) {
        const Record *job = call.account().jobs.find(textOf(offer, "job_id"));
        return job && job->contains("scores") ? merged(offer, {{"job_scores", job->at("scores")}}) : offer;
    });
}

Response goal(Call &call)
{
    // An account without a goal gets `{"goal": null}`, not a refusal.
    const auto &stored = call.account().goal;
    return Record{{"goal", stored ? json::value(*stored) : json::value()}};
}

// The reference leads into what `content` returns, which must therefore outlive this call.
const json::array &cities(const Call &call)
{
    return content("cities", call.language).at("cities").as_array();
}

Response searchCities(Call &call)
{
    json::array found;
    for (const json::value &city : cities(call)) {
        // Both names are searched whatever the language. The line break between them keeps a query
        // from matching the end of one name joined to the start of the other.
        if (containsIgnoringCase(
                textOf(city.at("name_zh")) + "\n" + textOf(city.at("name_en")), trimmed(call.query("q"))))
            found.push_back(city);
    }
    return slice(found, 0, call.queryNumber("limit", defaultLimit));
}

/// A model takes a few seconds to write its reply; paced, the stand-in takes as long.
Response afterThinking(const Call &call, Response response)
{
    constexpr int stepsOfThought = 4;
    // The pause goes on the first piece, so the response must have at least one.
    response.pieces.front().pause = Pace(call.state.options).step * stepsOfThought;
    return response;
}

Response analyzeAnswer(Call &call)
{
    // Called for its check of the body; the result is dropped.
    call.body({text("language")});
    // A reference to the stored answer, so the analysis shows in later listings and a repeated one
    // overwrites it. The improved answer is made from the text under "answer".
    Record &answer = call.account().answers.at(call.id());
    assign(answer, call.canned("answer_analysis").as_object());
    return afterThinking(call,
        assign(answer,
            {
                {"ai_feedback", call.cannedText("answer_feedback")},
                {"ai_improved_answer", call.cannedText("improved_answer", {{"answer", textOf(answer, "answer")}})},
            }));
}

} // namespace

void addCareerTools(Router &router)
{
    router.add("GET /api/offers", offers);
    router.addSave("/api/offers", &Account::offers, offerInput);
    router.addDelete("/api/offers", &Account::offers);

    router.add("GET /api/user-goal", goal);
    router.add("PUT /api/user-goal", [](Call &call) {
        // Replaces the whole goal: an optional field left out of the body does not keep its former
        // value. The reply has the form of the GET.
        call.account().goal = call.body(goalInput);
        return goal(call);
    });
    // These are the first eight in the content's own order, so reordering the cities changes the
    // defaults.
    router.add("GET /api/cities/default", [](Call &call) { return slice(cities(call), 0, defaultCityCount); });
    router.add("GET /api/cities/search", searchCities);

    router.add("GET /api/answers",
        [](Call &call) { return slice(call.account().answers.list(), 0, call.queryNumber("limit", defaultLimit)); });
    router.addDelete("/api/answers", &Account::answers);
    router.add("POST /api/answers/*/analyze", analyzeAnswer);
    router.add("POST /api/answers/career-advice", [](Call &call) {
        call.body({text("language")});
        return afterThinking(call, call.canned("career_advice").as_object());
    });
}

} // namespace standin
