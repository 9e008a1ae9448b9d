/*
 * Keeps an account's tracked jobs and what belongs to them: capabilities to check off, a chosen
 * resume, a study guide and related postings. The helpers job and capability find the stored
 * record that the path names, and listing, saving and deleting go through the router's own
 * helpers. The two parse handlers store nothing and only return the fields of a job. Study
 * material, capabilities and the result for a picture are canned.
 */
#include "Endpoints/Endpoints.h"

#include <optional>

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
    // Going through job first makes an unknown job fail instead of giving an empty list.
    return call.account().capabilities.list(having("_job_id", textOf(job(call), "id")));
}

Record &capability(Call &call)
{
    // The path names the job first and the capability second, hence id(1). The check below keeps a
    // capability from being reached through another job's path.
    Record &found = call.account().capabilities.at(call.id(1));
    if (textOf(found, "_job_id") != textOf(job(call), "id"))
        throw Refusal(404, "Not found.");
    return found;
}

Response generateCapabilities(Call &call)
{
    call.body({});
    const std::string jobId = textOf(job(call), "id");
    // Removing the old set first makes a repeated call replace the capabilities instead of
    // doubling them. The new ones start unchecked, so earlier marks are lost.
    call.account().capabilities.removeAll(having("_job_id", jobId));
    for (const json::value &sample : call.canned("capabilities").as_array())
        call.account().capabilities.append(merged(sample.as_object(), {{"_job_id", jobId}, {"checked", false}}));
    return capabilities(call);
}

Response study(Call &call)
{
    call.body({});
    // This is a copy, so filling in the capability's title leaves the canned material as it was.
    Record material = call.canned("study").as_object();
    material["explanation"] = filled(textOf(material, "explanation"), {{"title", textOf(capability(call), "title")}});
    return material;
}

Response related(Call &call)
{
    const std::string company = textOf(job(call), "company");
    // Leaves out postings of the job's own company; the first three of the rest are returned in
    // list order.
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
    // Null clears the choice. Any other id is looked up before it is saved, so that a job is not
    // given a resume that does not exist.
    if (!resumeId.is_null())
        call.account().resumes.at(textOf(resumeId));
    return call.account().jobs.update(call.id(), {{"application_resume_id", resumeId}});
}

/// The labels that postings put before their facts, in both languages.
const std::pair<const char *, std::vector<std::string>> postingLabels[] = {
    {"company", {"company", "公司", "公司名称", "employer"}},
    {"location", {"location", "地点", "工作地点", "城市", "city"}},
    {"salary", {"salary", "薪资", "薪资范围", "compensation", "pay"}},
    {"job_type", {"type", "job type", "employment", "类型", "工作性质"}},
    {"job_code", {"job id", "job code", "req id", "职位编号", "岗位编号"}},
    {"title", {"title", "job title", "position", "role", "职位", "岗位", "职位名称"}},
};

/// The value of a line such as "Location: Berlin" or "地点：北京", if its label is one of `labels`.
std::optional<std::string> labelled(const std::string &line, const std::vector<std::string> &labels)
{
    for (const std::string_view colon : {":", "："}) {
        // Only the first colon of each kind splits the line, so "Title: Lead: Payments" gives
        // "Lead: Payments".
        const std::size_t at = line.find(colon);
        if (at == std::string::npos)
            continue;
        // The line's label is lowercased but the table's are not, so labels in the table must be
        // in lower case. The whole label has to match: "Job title" is not taken for "title".
        const std::string label = lowercased(trimmed(line.substr(0, at)));
        if (std::ranges::find(labels, label) != labels.end()) {
            // Skips the colon by its length in bytes, since the full-width one takes three in
            // UTF-8.
            const std::string value = trimmed(line.substr(at + colon.size()));
            // A bare "Location:" counts as not stated, which leaves room for a later line to state
            // it.
            if (!value.empty())
                return value;
        }
    }
    return std::nullopt;
}

/// Reads the facts that a posting states: labelled lines, its first web address, and a first line such as
/// "Backend Engineer at Acme". What it does not state is left out, as a model would leave it.
Response parseText(Call &call)
{
    const std::string posting = textOf(call.body({text("content")}), "content");
    Record parsed;
    for (const std::string &line : split(posting, "\n")) {
        for (const auto &[key, labels] : postingLabels) {
            // The first line that states a fact wins, and later ones are ignored.
            if (const std::optional<std::string> value = labelled(trimmed(line), labels);
                value && !parsed.contains(key))
                parsed[key] = *value;
        }
        for (const std::string &word : split(line, " ")) {
            if (!parsed.contains("url") && (word.starts_with("https://") || word.starts_with("http://")))
                parsed["url"] = trimmed(word);
        }
    }
    // The first line is only a fallback: a labelled title keeps it from being read at all, even
    // for a company.
    if (!parsed.contains("title")) {
        std::string first = headline(posting);
        // A posting that opens with a link gets no title rather than the link as its title.
        if (first.starts_with("http"))
            first.clear();
        // "Backend Engineer at Acme" splits into the title "Backend Engineer" and the company
        // "Acme", with 4 being the length of " at ". A labelled company is kept, but the title is
        // still cut there.
        if (const std::size_t at = first.find(" at "); at != std::string::npos) {
            if (!parsed.contains("company"))
                parsed["company"] = trimmed(first.substr(at + 4));
            first = first.substr(0, at);
        }
        if (!trimmed(first).empty())
            parsed["title"] = leading(trimmed(first), titleLength);
    }
    // The description is the whole posting, labelled lines included. A blank posting yields no
    // fields.
    if (!trimmed(posting).empty())
        parsed["description"] = posting;
    return parsed;
}

/// Reads no picture, but takes only what a phone or a screen would give: a JPEG.
Response parseImage(Call &call)
{
    const FormPart picture = call.file();
    // The declared type and the first three bytes must both say JPEG, so a renamed file of another
    // kind is refused.
    if (picture.contentType != "image/jpeg" || !picture.content.starts_with("\xFF\xD8\xFF"))
        throw Refusal(400, call.say("请上传 JPEG 格式的截图。", "The screenshot must be a JPEG."));
    return call.canned("parsed_job").as_object();
}

Response writeStudyGuide(Call &call)
{
    call.body({});
    const std::string guide = call.cannedText("study_guide") + call.cannedText("notice");
    // The job keeps the same text that is sent as events, so the guide can be read again later.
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
    router.add("POST /api/jobs/parse-image", parseImage);
    router.add("GET /api/jobs/*/related", related);
    router.add("PATCH /api/jobs/*/application-resume", chooseResume);
    router.add("POST /api/jobs/*/learning", writeStudyGuide);

    router.add("GET /api/jobs/*/capabilities", capabilities);
    router.add("POST /api/jobs/*/capabilities", generateCapabilities);
    router.add("PATCH /api/jobs/*/capabilities/*", [](Call &call) {
        // The capability is a reference into the account, so this changes the stored record. The
        // reply is the job's full list, not just the changed one.
        assign(capability(call), call.body({flag("checked")}));
        return capabilities(call);
    });
    router.add("POST /api/jobs/*/capabilities/*/study", study);
}

} // namespace standin
