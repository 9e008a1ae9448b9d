/*
 * Keeps an account's career memory as one Markdown text with a version, and derives sections,
 * facts and basics from that text on each read. Saving and drafting must both name the current
 * version, since a fact's id is only its position in the text and may shift with an edit.
 */
#include "Endpoints/Endpoints.h"

#include "Support/Time.h"

namespace standin {
namespace {

constexpr std::string_view sectionMark = "## ";
constexpr std::string_view factMark = "- ";

/// Each second-level heading is a section, and each list item under it a fact.
json::array sectionsOf(const std::string &markdown)
{
    json::array sections;
    // Counts across sections: with two facts in the first section and one in the second, the ids
    // are 1, 2 and 3. List items before the first heading are dropped and take no number.
    int lastId = 0;
    for (const std::string &line : split(markdown, "\n")) {
        if (line.starts_with(sectionMark)) {
            sections.push_back(Record{{"title", headline(line)}, {"facts", json::array()}});
        } else if (line.starts_with(factMark) && !sections.empty()) {
            // Clients read a fact's wording under either key.
            const std::string fact = trimmed(line.substr(factMark.size()));
            sections.back().at("facts").as_array().push_back(
                Record{{"id", ++lastId}, {"markdown", fact}, {"text", fact}});
        }
    }
    return sections;
}

/// The "- **name**：value" lines of the marked block.
Record basicsOf(const std::string &markdown)
{
    // "- **City**：Paris" splits into "- **City" and "Paris", and cutting the mark leaves "City".
    // The cut is capped because in "- **：Paris" the separator overlaps the mark and leaves only "-
    // ", shorter than the mark, where `substr` would throw.
    constexpr std::string_view nameMark = "- **";
    Record basics;
    bool inBlock = false;
    for (const std::string &line : split(markdown, "\n")) {
        // The block opens and closes with lines of the same ending, so each one flips the state.
        if (line.ends_with("quorvanta:application -->"))
            inBlock = !inBlock;
        else if (const auto sides = split(line, "**："); inBlock && line.starts_with(nameMark) && sides.size() == 2)
            basics[sides[0].substr(std::min(nameMark.size(), sides[0].size()))] = sides[1];
    }
    return basics;
}

Response read(Call &call)
{
    const Record &memory = call.account().careerMemory;
    const std::string markdown = textOf(memory, "markdown");
    return merged(memory, {{"sections", sectionsOf(markdown)}, {"basics", basicsOf(markdown)}});
}

// If two clients have read version 4, the first save makes it 5 and the second, still sending 4,
// gets 409.
void requireCurrentVersion(Call &call, const Record &body)
{
    if (integerOf(body, "version") != integerOf(call.account().careerMemory, "version"))
        throw Refusal(409, call.say("工作回忆录已在别处更新。", "The career memory was changed elsewhere."));
}

Response save(Call &call)
{
    const Record body = call.body({text("markdown"), integer("version")});
    requireCurrentVersion(call, body);
    // Built from the body, so nothing else of the old record is carried over.
    call.account().careerMemory =
        merged(body, {{"version", integerOf(body, "version") + 1}, {"updated_at", timestamp()}});
    return read(call);
}

Response draftResume(Call &call)
{
    const Record body = call.body({integer("version"), integer("fact_ids").list()});
    requireCurrentVersion(call, body);
    const json::array chosen = listOf(body, "fact_ids");

    std::string draft = "# " + textOf(call.account().user, "name") + "\n";
    // Numbers the facts by the same function as `read`, so the ids match for the same version. The
    // draft follows the order of the memory, not of `fact_ids`, and unknown or repeated ids change
    // nothing.
    for (const json::value &section : sectionsOf(textOf(call.account().careerMemory, "markdown"))) {
        std::string facts;
        for (const json::value &fact : section.at("facts").as_array()) {
            if (std::ranges::find(chosen, fact.at("id")) != chosen.end())
                facts += "- " + textOf(fact.at("markdown")) + "\n";
        }
        // A section with no chosen fact loses its heading too.
        if (!facts.empty())
            draft += "\n## " + textOf(section.at("title")) + "\n\n" + facts;
    }
    return Record{{"content", draft}};
}

} // namespace

void addCareerMemory(Router &router)
{
    router.add("GET /api/career-memory", read);
    router.add("PUT /api/career-memory", save);
    router.add("POST /api/career-memory/draft", draftResume);
}

} // namespace standin
