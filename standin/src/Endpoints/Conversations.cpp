/*
 * Serves an account's chat conversations, their messages, the resumes attached to them and the
 * images shown in chat. Handlers work on the collections of the caller's account, except that
 * images live in the shared state, outside any account. addConversations binds each handler to a
 * route pattern, and call.id(n) reads the path part that matched the star at place n, counted from
 * 0.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Support/Random.h"

namespace standin {
namespace {

constexpr std::size_t titleLimit = 80;

Response list(Call &call)
{
    json::array conversations = call.account().conversations.list();
    // Newest first. The times are compared as text, which works only while their text order is
    // also their time order.
    std::ranges::stable_sort(
        conversations, std::greater(), [](const json::value &one) { return textOf(one.at("updated_at")); });
    return conversations;
}

Response create(Call &call)
{
    return call.account().conversations.add(
        merged(call.body({text("type")}), {{"title", call.say("新对话", "New Chat")}, {"_untitled", true}}));
}

Response rename(Call &call)
{
    // The cut comes before the blank check, so a title that opens with 80 blanks is refused even
    // if words follow.
    const std::string title = leading(textOf(call.body({text("title")}), "title"), titleLimit);
    if (trimmed(title).empty())
        throw Refusal(400, "body.title is empty");
    return call.account().conversations.update(call.id(), {{"title", title}, {"_untitled", false}});
}

Response remove(Call &call)
{
    call.account().conversations.remove(call.id());
    // Messages are a separate collection tied by conversation_id, so they would outlive the
    // conversation without this.
    call.account().messages.removeAll(having("conversation_id", call.id()));
    return acknowledged();
}

Response messages(Call &call)
{
    // Looked up only so that an unknown conversation fails instead of giving an empty list.
    call.account().conversations.at(call.id());
    return call.account().messages.list(having("conversation_id", call.id()));
}

Response attachResume(Call &call)
{
    Account &account = call.account();
    account.conversations.at(call.id(0));
    FormPart file = call.file();
    // The client picks the attachment id, so a repeated upload gets the first record back and adds
    // no second document.
    if (const Record *earlier = account.resumeAttachments.find(call.id(1)))
        return *earlier;

    // Must be read before the content is moved away on the next line.
    const bool readable = !file.content.empty();
    const Record &document = addDocument(account, file.filename, {file.contentType, std::move(file.content)});
    return account.resumeAttachments.add(
        {{"id", call.id(1)}, {"name", file.filename}, {"document_id", document.at("id")}, {"readable", readable}});
}

Response uploadImage(Call &call)
{
    FormPart file = call.file();
    if (!file.contentType.starts_with("image/"))
        throw Refusal(400, "The file is not an image.");
    const std::string name = newSecret();
    call.state.chatImages[name] = {file.contentType, std::move(file.content)};
    return Record{{"url", "/api/chat/images/" + name}, {"mime_type", file.contentType}};
}

/// Images are loaded without a token: the unguessable name is what protects one.
Response image(Call &call)
{
    const auto found = call.state.chatImages.find(call.id());
    if (found == call.state.chatImages.end())
        throw Refusal(404, "Not found.");
    return Reply::bytes(found->second.bytes, found->second.contentType);
}

} // namespace

void addConversations(Router &router)
{
    const std::string path = "/api/chat/conversations";
    router.add("GET " + path, list);
    router.add("POST " + path, create);
    router.add("PATCH " + path + "/*", rename);
    router.add("DELETE " + path + "/*", remove);
    router.add("GET " + path + "/*/title",
        [](Call &call) { return only(call.account().conversations.at(call.id()), {"title"}); });
    router.add("GET " + path + "/*/messages", messages);
    router.add("POST " + path + "/*/resume-attachments/*", attachResume);
    router.add("POST /api/chat/images/upload", uploadImage);
    // Registered as open because image uses no account.
    router.addOpen("GET /api/chat/images/*", image);
}

} // namespace standin
