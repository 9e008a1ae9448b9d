#include "Endpoints/Endpoints.h"

namespace standin {
namespace {

constexpr std::int64_t relatedCount = 3;
constexpr std::size_t titleLength = 60;

const Shape jobInput{
    text("title"),
    text("company"),
    text("url"),
    text("location").orNull(),
    text("description").orNull(),
    text("salary").orNull(),
    text("job_type").orNull(),
    text("job_code").orNull(),
    text("status"),
    text("strategy").orNull(),
    text("priority"),
    text("notes").orNull(),
};

Record &job(Call &call)
{
    return call.account().jobs.at(call.id());
}

Response capabilities(Call &call)
{
    return call.account().capabilities.list(having("_job_id", textOf(job(call), "id")));
}

Record &capability(Call &call)
{
    Record &found = call.account().capabilities.at(call.id(1));
    if (textOf(found, "_job_id") != textOf(job(call), "id"))
        throw Refusal(404, "Not found.");
    return found;
}

Response generateCapabilities(Call &call)
{
    call.body({});
    const std::string jobId = textOf(job(call), "id");
    call.account().capabilities.removeAll(having("_job_id", jobId));
    for (const json::value &sample : call.canned("capabilities").as_array())
        call.account().capabilities.append(merged(sample.as_object(), {{"_job_id", jobId}, {"checked", false}}));
    return capabilities(call);
}

Response study(Call &call)
{
    call.body({});
    Record material = call.canned("study").as_object();
    material["explanation"] = filled(textOf(material, "explanation"), {{"title", textOf(capability(call), "title")}});
    return material;
}

Response related(Call &call)
{
    const std::string company = textOf(job(call), "company");
    const json::array elsewhere = call.state.postings.list(std::not_fn(having("company_name", company)));
    return mapped(slice(elsewhere, 0, relatedCount), [](const Record &posting) {
        return merged(only(posting, {"id", "title"}),
            {{"company", posting.at("company_name")}, {"location", posting.at("location_text")},
                {"url", posting.at("canonical_url")}});
    });
}

Response chooseResume(Call &call)
{
    const json::value resumeId = call.body({text("resume_id").orNull()}).at("resume_id");
    if (!resumeId.is_null())
        call.account().resumes.at(textOf(resumeId));
    return call.account().jobs.update(call.id(), {{"application_resume_id", resumeId}});
}

Response parseText(Call &call)
{
    const std::string posting = textOf(call.body({text("content")}), "content");
    return merged(call.canned("parsed_job").as_object(),
        {{"title", leading(headline(posting), titleLength)}, {"description", posting}});
}

Response writeStudyGuide(Call &call)
{
    call.body({});
    const std::string guide = call.cannedText("study_guide") + call.cannedText("notice");
    call.account().jobs.update(call.id(), {{"learning_content", guide}});
    return call.events().write(guide).done();
}

} // namespace

void addJobs(Router &router)
{
    router.addList("/api/jobs", &Account::jobs);
    router.addSave("/api/jobs", &Account::jobs, jobInput);
    router.addDelete("/api/jobs", &Account::jobs);
    router.add("POST /api/jobs/parse", parseText);
    router.add("POST /api/jobs/parse-image", [](Call &call) {
        call.file();
        return call.canned("parsed_job").as_object();
    });
    router.add("GET /api/jobs/*/related", related);
    router.add("PATCH /api/jobs/*/application-resume", chooseResume);
    router.add("POST /api/jobs/*/learning", writeStudyGuide);

    router.add("GET /api/jobs/*/capabilities", capabilities);
    router.add("POST /api/jobs/*/capabilities", generateCapabilities);
    router.add("PATCH /api/jobs/*/capabilities/*", [](Call &call) {
        assign(capability(call), call.body({flag("checked")}));
        return capabilities(call);
    });
    router.add("POST /api/jobs/*/capabilities/*/study", study);
}

} // namespace standin
