/*
 * Lets a caller search the shared job postings and follow one, which copies it into the account's
 * own jobs. Postings belong to the state and are the same for all accounts. The copy keeps the
 * posting's id in _posting_id, and trackedCopy uses that link both to show followed_job_id and to
 * keep follow from copying twice.
 */
#include "Endpoints/Endpoints.h"

namespace standin {
namespace {

constexpr std::int64_t pageSize = 20;

Record *trackedCopy(Call &call, const Record &posting)
{
    return call.account().jobs.find(having("_posting_id", textOf(posting, "id")));
}

Record asSeenByCaller(Call &call, const Record &posting)
{
    const Record *job = trackedCopy(call, posting);
    // The id goes into a merged copy, so one caller's job never shows up in the shared posting.
    return job ? merged(posting, {{"followed_job_id", job->at("id")}}) : posting;
}

bool matches(const Call &call, const Record &posting)
{
    for (const char *filter : {"city", "employer_group", "role_id", "job_type"}) {
        // An empty filter excludes nothing, while a set one must equal the posting's field
        // exactly, case included.
        if (const std::string wanted = call.query(filter); !wanted.empty() && wanted != textOf(posting, filter))
            return false;
    }
    // Joined with spaces, so a search may run across fields: "engineer acme" finds the title
    // "Backend Engineer" at the company "Acme".
    const std::string words =
        textOf(posting, "title") + " " + textOf(posting, "company_name") + " " + textOf(posting, "location_text");
    // Only the value "true" filters by remote work; "false" lets all postings through.
    return containsIgnoringCase(words, trimmed(call.query("q")))
        && (call.query("is_remote") != "true" || flagOf(posting, "is_remote"));
}

Response search(Call &call)
{
    const json::array found = call.state.postings.list([&](const Record &posting) { return matches(call, posting); });
    const std::int64_t offset = call.queryNumber("offset", 0);
    const auto summary = [&](const Record &posting) {
        return without(asSeenByCaller(call, posting), {"description_md"});
    };
    // The total counts the matches before slicing, so that a client can page: 45 matches at offset
    // 40 give a total of 45 and 5 items.
    return Record{
        {"total", found.size()}, {"offset", offset}, {"items", mapped(slice(found, offset, pageSize), summary)}};
}

Response facets(Call &call)
{
    Record lists{{"employers", json::array()}, {"roles", json::array()}, {"cities", json::array()},
        {"job_types", json::array()}};
    const auto offer = [&](std::string_view list, const Record &choice) {
        json::array &choices = lists[list].as_array();
        // Whole choices are compared, so one employer group under two company names is offered
        // twice.
        if (std::ranges::find(choices, json::value(choice)) == choices.end())
            choices.push_back(choice);
    };
    for (const Record &posting : call.state.postings) {
        offer("employers", {{"employer_group", posting.at("employer_group")}, {"name", posting.at("company_name")}});
        offer("roles", {{"id", posting.at("role_id")}});
        offer("cities", {{"name", posting.at("city")}});
        offer("job_types", {{"id", posting.at("job_type")}});
    }
    return lists;
}

Response follow(Call &call)
{
    const Record &posting = call.state.postings.at(call.id());
    if (!trackedCopy(call, posting)) {
        call.account().jobs.add(merged(only(posting, {"title", "job_type"}),
            {
                {"_posting_id", posting.at("id")},
                {"company", posting.at("company_name")},
                {"location", posting.at("location_text")},
                {"salary", posting.at("salary_raw")},
                {"url", posting.at("canonical_url")},
                {"description", posting.at("description_md")},
                {"status", "tracking"},
                {"priority", "medium"},
            }));
    }
    // Looked up again so that a new copy and an earlier one are answered alike; the pointer cannot
    // be null after the step above.
    return Record{{"job", *trackedCopy(call, posting)}};
}

} // namespace

void addJobMarket(Router &router)
{
    router.add("GET /api/job-market/jobs", search);
    router.add("GET /api/job-market/filters", facets);
    router.add("GET /api/job-market/jobs/*",
        [](Call &call) { return asSeenByCaller(call, call.state.postings.at(call.id())); });
    router.add("POST /api/job-market/jobs/*/follow", follow);
}

} // namespace standin
