/*
 * Takes uploaded files into an account's library, gives their bytes back, and keeps resumes as
 * records of their own. A document's record and its bytes sit in two collections, documents and
 * files, under one id. Plain listing, reading, saving and deleting go through router helpers that
 * are handed a pointer to the account's collection.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"

namespace standin {
namespace {

/// The largest file that the library takes.
constexpr std::size_t largestUpload = std::size_t{32} << 20;

Response upload(Call &call)
{
    FormPart file = call.file();
    // The limit is 33,554,432 bytes, and a file of exactly that size still passes.
    if (file.content.size() > largestUpload)
        throw Refusal(413, call.say("文件过大（最大 32 MB）。", "The file is too large (maximum 32 MB)."));
    if (file.content.empty())
        throw Refusal(400, call.say("文件为空。", "The file is empty."));
    return addDocument(call.account(), file.filename, {file.contentType, std::move(file.content)});
}

Response download(Call &call)
{
    // The record is looked up first, so bytes are given out only while their document exists.
    call.account().documents.at(call.id());
    const StoredFile &file = call.account().files.at(call.id());
    return Reply::bytes(file.bytes, file.contentType);
}

Response extractWordResume(Call &call)
{
    if (call.query("format") != "docx" || call.request.header("Content-Type") != "application/octet-stream")
        throw Refusal(400, "Send a docx file as application/octet-stream.");
    // The text is canned, the same for whatever file is sent.
    return Record{{"text", call.cannedText("resume") + call.cannedText("notice")}};
}

} // namespace

void addDocuments(Router &router)
{
    router.addList("/api/documents", &Account::documents);
    router.addDelete("/api/documents", &Account::documents);
    router.add("POST /api/documents/upload", upload);
    router.add("GET /api/documents/*/content", download);

    router.addList("/api/resumes", &Account::resumes);
    router.addRead("/api/resumes", &Account::resumes);
    router.addSave(
        "/api/resumes", &Account::resumes, {text("title"), text("content"), text("source_document_id").orNull()});
    router.addDelete("/api/resumes", &Account::resumes);
    router.add("POST /api/role-evidence/resume-text", extractWordResume);
}

} // namespace standin
