/*
 * Folds the events of the chat stream into the answer, one at a time and in the order they come.
 * Text and images are appended, while a tool call is entered by tool_start and then found by its
 * id for progress and result. When the stream ends, abandonRunningTools settles the calls that got
 * no result. reportsChangedData looks at the event alone and leaves the answer untouched.
 */
#include "Screens/Chat/Turn/AnswerEvents.h"

#include "Core/TextRules.h"
#include "Domain/StreamEvent.h"
#include "Screens/Chat/State/DesktopChatMessage.h"

#include <algorithm>

namespace {

// Must match the service's names exactly. A tool that writes data but is missing here goes
// unreported.
constexpr QStringView chatMutationTools[]{u"create_job", u"edit_job", u"update_job_status", u"delete_job", u"score_job",
    u"save_attached_resume", u"create_resume", u"edit_resume", u"delete_resume", u"create_knowledge_doc",
    u"edit_knowledge_doc", u"delete_knowledge_doc", u"create_document", u"create_document_markdown", u"update_document",
    u"create_question_card", u"edit_question_card", u"create_flashcard", u"edit_flashcard", u"delete_flashcard",
    u"upsert_memory_facts", u"rebuild_career_memory"};

// The fallback counts only if the preferred value is not a string; an empty string is still
// preferred.
std::optional<QString> firstText(const JSONValue &preferred, const JSONValue &fallback)
{
    return preferred.string() ? preferred.string() : fallback.string();
}

void addImage(const JSONValue &data, DesktopChatMessage &answer)
{
    // The data may be an object with a url or the bare address itself. Repeated addresses are
    // dropped, so a resent event adds no second thumbnail.
    const QString url = firstText(data["url"], data).value_or(QString());
    if (!url.isEmpty() && !answer.imageUrls.contains(url))
        answer.imageUrls.append(url);
}

void startTool(const JSONValue &data, DesktopChatMessage &answer)
{
    // A call without an id gets a fresh one, so that several of them do not share one key.
    const QString id = data["id"].string().value_or(newUUID());
    answer.tools.insert(id, {.id = id, .name = data["name"].string().value_or(QString())});
}

void finishTool(const JSONValue &data, DesktopChatTool &tool)
{
    tool.detail = firstText(data["error"], data["result"]["error"]);
    // The error text decides only when the event has no status of its own: an error of "timeout"
    // then gives error, and an empty or missing one gives success.
    const bool hasFailed = tool.detail && !tool.detail->isEmpty();
    tool.status = data["status"].string().value_or(hasFailed ? ToolStatus::error : ToolStatus::success);
}

DesktopChatTool *toolNamedIn(const JSONValue &data, DesktopChatMessage &answer)
{
    const std::optional<QString> id = data["id"].string();
    // The check comes first because operator[] would add an entry for an unknown id. The pointer
    // goes into answer.tools, so use it before that container changes.
    return id && answer.tools.contains(*id) ? &answer.tools[*id] : nullptr;
}

} // namespace

void applyEvent(const StreamEvent &event, DesktopChatMessage &answer)
{
    const JSONValue data = event.data.value_or(JSONValue());
    if (event.type == u"content") {
        answer.content += data.string().value_or(QString());
    } else if (event.type == u"image") {
        addImage(data, answer);
    } else if (event.type == u"tool_start") {
        startTool(data, answer);
    } else if (DesktopChatTool *tool = toolNamedIn(data, answer)) {
        if (event.type == u"tool_progress")
            tool->detail = firstText(data["data"]["message"], data["data"]["query"]);
        else if (event.type == u"tool_result")
            finishTool(data, *tool);
    }
}

void abandonRunningTools(DesktopChatMessage &answer)
{
    for (DesktopChatTool &tool : answer.tools) {
        if (tool.isRunning())
            tool.status = ToolStatus::interrupted;
    }
}

bool reportsChangedData(const StreamEvent &event)
{
    if (event.type != u"tool_result" || !event.data)
        return false;
    const QString name = (*event.data)["name"].string().value_or(QString());
    // The name alone decides; a result that reports an error counts as well.
    return std::ranges::find(chatMutationTools, QStringView(name)) != std::end(chatMutationTools);
}
