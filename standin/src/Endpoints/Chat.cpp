/*
 * Answers chat messages with canned text and keeps both sides of each turn in the account.
 * `answer` checks the body, picks the reply, stores the turn and then builds the event stream:
 * tool calls first, then the text, then the end. The other endpoints list the models, predict
 * which one suits a prompt, and take the result of a tool that the client ran.
 */
#include "Endpoints/Endpoints.h"

#include "Samples/Content.h"
#include "Support/Random.h"

namespace standin {
namespace {

constexpr std::size_t titleLength = 40;
// Counted in bytes, not characters: 67 Chinese characters of three bytes make 201 and exceed it,
// while 200 ASCII letters do not.
constexpr std::size_t longPromptBytes = 200;

const Shape turn{
    text("conversation_id"),
    text("message"),
    text("resume_id").orAbsent(),
    text("job_id").orAbsent(),
    record("document_context", {text("kind"), text("id")}).orAbsent(),
    text("skill").orAbsent(),
    record("images", {text("url"), text("mime_type")}).list().orAbsent(),
    text("model_id").orAbsent(),
    text("reasoning_effort").orAbsent(),
    text("resume_attachment_id").orAbsent(),
    record("desktop_context",
        {
            text("source_name"),
            record("files", {text("relative_path"), text("filename"), text("file_type"), text("content")}).list(),
        })
        .orAbsent(),
    text("client_run_id").orAbsent(),
    record("workspace_roots", {text("root_id"), text("name"), integer("file_count"), text("kind")}).list().orAbsent(),
};

const Shape toolResult{text("conversation_id"), text("run_id"), text("step_id"), text("status"), anyObject("data"),
    text("error").orAbsent()};

/// The start of a message, in whole words where it has any.
std::string titleFor(const std::string &message)
{
    // A line that fits becomes the title unchanged. A longer one is cut and then loses everything
    // from its last space, so "for a senior des" becomes "for a senior…". Without a space, as in
    // Chinese, `rfind` returns `npos` and the whole cut text stays.
    const std::string line = headline(message);
    const std::string start = leading(line, titleLength);
    return start == line ? line : start.substr(0, start.rfind(' ')) + "…";
}

void storeTurn(Account &account, const Record &body, const std::string &answer)
{
    const std::string conversationId = textOf(body, "conversation_id");
    Record &conversation = account.conversations.update(conversationId, {});
    // The first message names the conversation and clears the flag, so later messages leave the
    // title alone.
    if (flagOf(conversation, "_untitled"))
        assign(conversation, {{"title", titleFor(textOf(body, "message"))}, {"_untitled", false}});

    Record &question = account.messages.append(
        {{"conversation_id", conversationId}, {"role", "user"}, {"content", body.at("message")}});
    // Only the addresses of the images are kept, without their types.
    if (const json::array images = listOf(body, "images"); !images.empty())
        question["image_urls"] = mapped(images, [](const Record &image) { return image.at("url"); });
    // The attachment is copied into the message. An id that is not found adds nothing.
    if (const Record *attachment = account.resumeAttachments.find(textOf(body, "resume_attachment_id")))
        question["resume_attachment"] = *attachment;
    // Appended last, so that the reply follows its question and `question` is no longer in use
    // when the list grows.
    account.messages.append({{"conversation_id", conversationId}, {"role", "assistant"}, {"content", answer}});
}

/// The events of one tool call. The client is asked to run `localRequest` in the middle, when there is one.
void useTool(EventStream &events, const std::string &name, const std::string &progress, const Record &localRequest = {})
{
    // All events of one call carry this id and name, by which a client can tell them from those of
    // another call.
    const Record tool{{"id", newId()}, {"name", name}};
    events.add("tool_start", tool);
    events.add("tool_progress", merged(tool, {{"data", Record{{"message", progress}}}}));
    if (!localRequest.empty())
        events.add("workspace_tool_request", localRequest);
    // Follows the local request directly: nothing here waits for the client's answer.
    events.add("tool_result", merged(tool, {{"status", "success"}}));
}

Response answer(Call &call)
{
    const Record body = call.body(turn);
    const Record &answers = call.canned("chat").as_object();
    const std::string skill = textOf(body, "skill");
    // A skill without a text of its own gets the general one, and every reply ends with the
    // notice.
    const std::string reply = textOf(answers, answers.contains(skill) ? skill : "general") + call.cannedText("notice");
    // Stored before any of the reply is sent, so the history holds the full turn even if the
    // client stops reading.
    storeTurn(call.account(), body, reply);

    EventStream events = call.events();
    useTool(events, "get_career_memory", call.say("正在读取工作经历", "Reading your work history"));
    if (const Record *job = call.account().jobs.find(textOf(body, "job_id")))
        useTool(events, "get_job_detail", textOf(*job, "title"));
    // Only the first root is listed, even when the client offers several. The run id is the
    // client's own, the step id is new, and a tool result must name both.
    if (const json::array roots = listOf(body, "workspace_roots"); !roots.empty()) {
        useTool(events, "local_workspace", textOf(roots[0].at("name")),
            {
                {"run_id", textOf(body, "client_run_id")},
                {"step_id", newId()},
                {"root_id", roots[0].at("root_id")},
                {"action", "list_dir"},
                {"depth", 1},
            });
    }
    return events.write(reply).done();
}

Response predict(Call &call)
{
    const Record body = call.body({text("prompt"), text("conversation_id").orAbsent(), integer("image_count")});
    // One image is enough, whatever the length of the prompt. Without images, 200 bytes still
    // count as simple and 201 do not.
    const bool demanding = integerOf(body, "image_count") > 0 || textOf(body, "prompt").size() > longPromptBytes;
    const json::array &models = content("models", call.language).at("models").as_array();
    // The result of the search is dereferenced at once, so the content needs a "hard" and a
    // "simple" model in each language.
    const json::value &model = *std::ranges::find(models, demanding ? "hard" : "simple",
        [](const json::value &one) { return textOf(one.as_object(), "auto_difficulty"); });
    return Record{
        {"model", model.at("id")},
        {"display_name", model.at("display_name")},
        {"reason",
            demanding ? call.say("问题较长或带有图片", "A long question, or one with images")
                      : call.say("简短的问题", "A short question")},
    };
}

} // namespace

void addChat(Router &router)
{
    router.add("POST /api/chat/stream", answer);
    router.add("POST /api/chat/workspace-result", [](Call &call) {
        // The result is checked against its shape and then dropped; it does not affect the stream.
        call.body(toolResult);
        return acknowledged();
    });
    router.add("GET /api/chat/models", [](Call &call) { return content("models", call.language); });
    router.add("POST /api/chat/models/predict", predict);
}

} // namespace standin
