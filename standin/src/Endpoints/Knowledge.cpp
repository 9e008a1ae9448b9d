/*
 * Keeps an account's knowledge documents as a tree, in which a document names its parent in
 * parent_id and a folder is itself a document. Links to jobs are separate records that hold both
 * ids. Documents are saved by the client, written from canned text, or filed in a batch by
 * organize, which can also create resumes and add to the career memory. Deleting goes through
 * removeTree, so that children and links go with their document.
 */
#include "Endpoints/Endpoints.h"

#include "Support/Time.h"

namespace standin {
namespace {

const Shape documentInput{text("title"), text("content"), text("category"), text("parent_id").orNull()};

const Shape organizeInput{
    text("source_name"),
    record("files",
        {text("relative_path"), text("filename"), text("file_type"), text("content"), text("modified_at").orAbsent(),
            integer("size_bytes")})
        .list(),
    text("parent_id").orAbsent(),
    flag("update_career_memory"),
    flag("create_resume_if_found"),
    text("language"),
};

Response children(Call &call)
{
    const std::string parent = call.query("parent_id");
    // The word "root" asks for the documents without a parent. Leaving parent_id out is refused,
    // not taken to mean the root.
    if (parent.empty())
        throw Refusal(400, "parent_id is missing");
    return call.account().knowledge.list(having("parent_id", parent == "root" ? "" : parent));
}

void removeTree(Account &account, const std::string &id)
{
    // The document goes before its children, so even documents that name each other as parents are
    // each removed once and the recursion ends.
    account.knowledge.remove(id);
    account.knowledgeLinks.removeAll(having("doc_id", id));
    // Searches afresh each round, because the call inside removes the child just found and
    // everything below it.
    while (const Record *child = account.knowledge.find(having("parent_id", id)))
        removeTree(account, textOf(*child, "id"));
}

Response createFromTopic(Call &call)
{
    const std::string topic = textOf(call.body({text("topic")}), "topic");
    const std::string written = call.cannedText("new_document", {{"topic", topic}}) + call.cannedText("notice");
    return call.events().write(written).done(
        call.account().knowledge.add({{"title", topic}, {"content", written}, {"category", "ai"}, {"source", "ai"}}));
}

Response editByInstruction(Call &call)
{
    const std::string instruction = textOf(call.body({text("instruction")}), "instruction");
    Collection &knowledge = call.account().knowledge;
    // The edit only adds to the end of the content. The whole new content is sent as events, not
    // just the addition.
    const std::string written =
        textOf(knowledge.at(call.id()), "content") + call.cannedText("document_edit", {{"instruction", instruction}});
    return call.events().write(written).done(knowledge.update(call.id(), {{"content", written}}));
}

Response linkedToJob(Call &call)
{
    Account &account = call.account();
    account.jobs.at(call.id());
    // Each link must lead to an existing document here, which is why removeTree also drops the
    // links of what it deletes.
    return mapped(account.knowledgeLinks.list(having("job_id", call.id())),
        [&](const Record &link) { return account.knowledge.at(textOf(link, "doc_id")); });
}

Response linkToJob(Call &call)
{
    Account &account = call.account();
    const std::string documentId = textOf(call.body({text("doc_id")}), "doc_id");
    account.jobs.at(call.id());
    account.knowledge.at(documentId);
    // The link's id joins both ids, so job 7 and document 12 give "7/12". Linking the same pair
    // again finds that id and adds nothing.
    if (const std::string id = call.id() + "/" + documentId; !account.knowledgeLinks.find(id))
        account.knowledgeLinks.append({{"id", id}, {"job_id", call.id()}, {"doc_id", documentId}});
    return acknowledged();
}

void noteInCareerMemory(Call &call, const std::string &source)
{
    Record &memory = call.account().careerMemory;
    // New facts are added after the existing text, and the version goes up by one for each batch,
    // not for each file.
    assign(memory,
        {
            {"markdown", textOf(memory, "markdown") + call.cannedText("organized_fact", {{"source", source}})},
            {"version", integerOf(memory, "version") + 1},
            {"updated_at", timestamp()},
        });
}

/// Files every text as it stands, and knows a resume by its file name.
Response organize(Call &call)
{
    const Record body = call.body(organizeInput);
    Account &account = call.account();
    // The folder is created first because each filed document needs its id as parent_id.
    const Record &folder = account.knowledge.add(merged(
        only(body, {"parent_id"}), {{"title", body.at("source_name")}, {"content", ""}, {"category", "folder"}}));
    // Leaves the content out of the reply, as the client has just sent it.
    const auto summary = [](const Record &filed) { return only(filed, {"id", "title", "category", "parent_id"}); };

    EventStream events = call.events();
    json::array documents, resumes;
    for (const json::value &file : listOf(body, "files")) {
        const std::string name = textOf(file.at("filename"));
        events.add("progress", Record{{"message", call.say("正在整理 ", "Organizing ") + name}});
        // Cuts at the last dot, so "cv.final.docx" becomes "cv.final". Without a dot, rfind gives
        // npos and substr keeps the whole name.
        const Record extracted{{"title", name.substr(0, name.rfind('.'))}, {"content", file.at("content")}};
        documents.push_back(summary(
            account.knowledge.append(merged(extracted, {{"category", "notes"}, {"parent_id", folder.at("id")}}))));
        // A resume is added besides the document, not instead of it. The word may stand anywhere
        // in the name and in either case, as in "My_Resume.pdf".
        if (flagOf(body, "create_resume_if_found")
            && (containsIgnoringCase(name, "resume") || containsIgnoringCase(name, "简历")))
            resumes.push_back(summary(account.resumes.add(extracted)));
    }
    // Has to come before the final reply, which reports the memory's version after this change.
    if (flagOf(body, "update_career_memory"))
        noteInCareerMemory(call, textOf(body, "source_name"));

    return events.done(Record{
        {"summary", call.cannedText("organized", {{"count", std::to_string(documents.size())}})},
        {"folder", summary(folder)},
        {"created_docs", documents},
        {"created_resumes", resumes},
        {"career_memory_updated", body.at("update_career_memory")},
        {"career_memory_version", account.careerMemory.at("version")},
    });
}

} // namespace

void addKnowledge(Router &router)
{
    router.add("GET /api/knowledge", children);
    router.addRead("/api/knowledge", &Account::knowledge);
    router.addSave("/api/knowledge", &Account::knowledge, documentInput);
    router.add("DELETE /api/knowledge/*", [](Call &call) {
        removeTree(call.account(), call.id());
        return acknowledged();
    });
    router.add("POST /api/knowledge/ai-create", createFromTopic);
    router.add("POST /api/knowledge/*/ai-edit", editByInstruction);
    router.add("POST /api/knowledge/organize-context", organize);
    // On the two link routes call.id() is a job's id, not a document's.
    router.add("GET /api/knowledge/job/*/links", linkedToJob);
    router.add("POST /api/knowledge/job/*/links", linkToJob);
}

} // namespace standin
