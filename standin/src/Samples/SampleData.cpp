/*
 * Fills the state with the public catalogues and an account with the sample job seeker's material,
 * both from the content files. `Instance` first turns placeholders into ids and dates; the other
 * functions then store the records, some as they stand and some with generated files or computed
 * fields. Each entry point uses an `Instance` of its own, so an id is shared between the files
 * read through the same one and not beyond. Postings and retellings are computed from their index
 * alone, so their order and pairing repeat on each run.
 */
#include "Samples/SampleData.h"

#include "Endpoints/Shared.h"
#include "Endpoints/Story.h"
#include "Samples/Audio.h"
#include "Samples/Content.h"
#include "Samples/Pdf.h"
#include "Samples/Png.h"
#include "Support/Random.h"
#include "Support/Time.h"

namespace standin {
namespace {

/// Makes a content file particular to one account and to today. "@name" becomes an id, the same for the same name;
/// `{"time": days}`, `{"date": days}` and `{"monthOf": days}` become that moment, counted from now.
class Instance {
public:
    // `resolved` works on a copy, so the parsed content, which is shared between accounts, keeps
    // its placeholders.
    Record of(const std::string &name, Language language) { return resolved(content(name, language)).as_object(); }

private:
    json::value resolved(json::value value)
    {
        // `try_emplace` keeps the id of the first encounter, so "@name" in one record can refer to
        // another that carries the same "@name", even across files.
        if (const std::string name = textOf(value); name.starts_with('@'))
            return json::string(m_ids.try_emplace(name, newId()).first->second);
        if (json::array *items = value.if_array()) {
            for (json::value &item : *items)
                item = resolved(std::move(item));
        } else if (Record *record = value.if_object()) {
            // The first of these keys that is found replaces the whole object, and anything else
            // in it is dropped.
            for (const auto &[key, format] : {std::pair{"time", &timestamp}, {"date", &date}, {"monthOf", &month}}) {
                if (record->contains(key))
                    return json::string(format(numberOf(*record, key)));
            }
            for (auto &entry : *record)
                entry.value() = resolved(std::move(entry.value()));
        }
        return value;
    }

    std::map<std::string, std::string> m_ids;
};

/// Whether a list of the sample files is stored as it stands; documents, recordings and stories need more.
bool isPlainList(std::string_view name)
{
    return name != "documents" && name != "recordings" && name != "stories";
}

StoredFile generatedFile(const Record &description)
{
    // The first key that matches decides the kind of file. A description with none of them
    // supplies its own type and text.
    if (description.contains("pdf_of"))
        return {"application/pdf", markdownPdf(textOf(description, "pdf_of"))};
    if (description.contains("bars"))
        return {"image/png", barChartPng(json::value_to<std::vector<double>>(description.at("bars")))};
    if (description.contains("data"))
        return {"application/json", json::serialize(description.at("data"))};
    return {textOf(description, "content_type"), textOf(description, "text")};
}

void addFiles(Account &account, const Record &samples)
{
    for (const json::value &description : listOf(samples, "documents")) {
        Record &document = addDocument(account, textOf(description.at("name")), generatedFile(description.as_object()));
        // The sample's own moment of upload overrides whatever the document got when it was added.
        document["uploaded_at"] = description.at("uploaded_at");
    }
    const std::string &audio = sampleRecording();
    for (const json::value &description : listOf(samples, "recordings")) {
        // Size and duration are taken from the audio itself, so they agree with the file stored
        // below. All recordings share the same sound.
        const Record &recording = account.recordings.append(merged(description.as_object(),
            {{"file_size", audio.size()}, {"duration_seconds", audioDuration(audio).value_or(0)}}));
        account.files[textOf(recording, "id")] = {"audio/mp4", audio};
    }
}

void addOwnStories(State &state, Account &account, const json::array &stories)
{
    for (const json::value &written : stories) {
        // The account becomes the author, whatever the file says. A published story is stored
        // twice: in the account, and as a public copy in the catalogue.
        const Record &story =
            account.stories.append(revised(merged(written.as_object(), {{"creator_id", account.id()}})));
        if (textOf(story, "status") == "published")
            state.publishedStories.append(publicCopy(story));
    }
}

/// The first job has been worked on: it has its capabilities, the first two of them ticked off.
void addCapabilities(Account &account, const json::value &jobId, Language language)
{
    constexpr int ticked = 2;
    int index = 0;
    // `index++ < ticked` holds for positions 0 and 1 alone. The list comes from the prepared
    // answers, and `_job_id` ties each entry to the job.
    for (const json::value &capability : content("answers", language).at("capabilities").as_array())
        account.capabilities.append(
            merged(capability.as_object(), {{"_job_id", jobId}, {"checked", index++ < ticked}}));
}

/// Every employer advertises every role for each of its teams, from its two offices in turn, in an order that mixes
/// employers and roles: a market of a few hundred postings.
void addPostings(State &state, const Record &market)
{
    const json::array employers = listOf(market, "employers"), roles = listOf(market, "roles"),
                      teams = listOf(market, "teams");
    const std::size_t perTeam = employers.size() * roles.size();
    // With no employers or no roles the bound is 0, so the remainders in the loop never divide by
    // zero.
    for (std::size_t index = 0; index < perTeam * teams.size(); ++index) {
        const std::size_t within = index % perTeam, teamIndex = index / perTeam;
        const Record &employer = employers[within % employers.size()].as_object();
        // The role shifts by one with each round of employers, so every pair occurs once per team.
        // With 3 employers and 4 roles the pairs run 0-0, 1-1, 2-2, then 0-1, 1-2, 2-3.
        const Record &role = roles[(within % employers.size() + within / employers.size()) % roles.size()].as_object();
        const Record &team = teams[teamIndex].as_object();
        const std::string city = textOf(employer, teamIndex % 2 == 0 ? "city" : "second_city");
        // Even teams sit in the first city and odd ones in the second; an employer that allows
        // remote work offers it only with the first.
        const bool remote = flagOf(employer, "is_remote") && teamIndex % 2 == 0;
        // The computed fields are merged last, over those of employer and role. The second city is
        // taken out, as it only served to choose `city`.
        state.postings.append(merged(merged(without(employer, {"second_city"}), role),
            {
                {"title", textOf(role, "title") + " · " + textOf(team, "team")},
                {"city", city},
                {"is_remote", remote},
                {"location_text", city + (remote ? textOf(market, "remote_suffix") : "")},
                {"canonical_url",
                    "https://" + textOf(employer, "employer_group") + ".example/jobs/" + textOf(role, "role_id") + "-"
                        + textOf(team, "team_id")},
                {"description_md",
                    filled(textOf(market, "description"),
                        {{"about", textOf(employer, "_about")}, {"work", textOf(role, "description_preview")},
                            {"needs", textOf(role, "_needs")}})},
            }));
    }
}

/// The market of a busy community: each story told again at other employers, for other roles, by other authors, so
/// that the catalog runs to a few hundred and pages through to its end.
void addRetellings(State &state, const json::array &written)
{
    constexpr std::size_t retellings = 300;
    const std::size_t count = written.size();
    // Counting starts after the originals, which the caller has already added, so both together
    // reach 300. Without originals the loop does not run, and nothing is divided by zero.
    for (std::size_t index = count; count > 0 && index < retellings; ++index) {
        const Record &base = written[index % count].as_object();
        // The employer moves on once per round of stories. With 10 stories, index 23 retells story
        // 3 at the employer of story 2.
        const Record &employer = written[(index / count) % count].as_object();
        // The role is the base story's own until all pairs of story and employer are used up, then
        // shifts by one. With 10 stories, index 123 has the story and employer of 23 again, but
        // the role of story 4 instead of 3.
        const Record &position = written[(index / (count * count) + index) % count].as_object();
        const Record &teller = written[(index * 3 + 1) % count].as_object();
        const std::string company = textOf(employer, "company"), role = textOf(position, "role");
        const bool chinese = state.options.language == Language::chinese;
        Record story = merged(base,
            {
                {"company", company},
                {"role", role},
                {"creator_id", textOf(teller, "creator_id")},
                {"author", textOf(teller, "author")},
                {"title",
                    chinese ? company + role + "面经（" + std::to_string(index - count + 1) + "）"
                            : role + " at " + company + ", take " + std::to_string(index - count + 1)},
                {"likes", static_cast<std::int64_t>((index * 37) % 200)},
                {"price_cents", index % 4 == 0 ? static_cast<std::int64_t>(199) : static_cast<std::int64_t>(0)},
            });
        state.publishedStories.append(publicCopy(revised(story)));
    }
}

} // namespace

void addPublicCatalogues(State &state)
{
    addPostings(state, content("market", state.options.language));
    // The ids are settled once, before the stories are stored and retold, so a retelling names the
    // same authors as the originals.
    const json::array written = listOf(Instance().of("stories", state.options.language), "stories");
    for (const json::value &story : written)
        state.publishedStories.append(publicCopy(revised(story.as_object())));
    addRetellings(state, written);
}

void addSampleData(State &state, Account &account)
{
    const Language language = state.options.language;
    // One instance for all four files, so that a record in one can point to a record in another.
    Instance instance;
    Record samples;
    for (const char *name : {"seeker/career", "seeker/library", "seeker/practice", "seeker/studio"})
        assign(samples, instance.of(name, language));

    account.user["name"] = samples.at("name");
    account.goal = samples.at("goal").as_object();
    account.careerMemory = samples.at("career_memory").as_object();
    account.payoutAccount = samples.at("payout_account").as_object();
    // Each entry pairs a key of the samples with the member of `Account` that holds such a list.
    // Lists the samples lack stay as they are.
    for (const auto &[name, collection] : accountLists) {
        if (!isPlainList(name) || !samples.contains(name))
            continue;
        for (const json::value &entry : samples.at(name).as_array())
            (account.*collection).append(entry.as_object());
    }
    // The job's id has been made by now, so the capabilities can refer to it. The samples must
    // hold at least one job.
    addCapabilities(account, samples.at("jobs").at(0).at("id"), language);
    addFiles(account, samples);
    addOwnStories(state, account, listOf(samples, "stories"));
}

} // namespace standin
