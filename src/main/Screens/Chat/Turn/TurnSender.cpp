/*
 * Carries a turn from the composer to the service and streams the reply into the transcript.
 * send() and regenerateLatestAssistant() meet in start(), which appends the question with an empty
 * answer and runs the turn in m_turn. Events are gathered in m_answer, the working copy, and
 * replaceMessage() carries it to the transcript. streamingAnswerID marks a turn as under way;
 * endAnswer() clears it on success, failure or stop, and until then neither entry point starts
 * another.
 */
#include "Screens/Chat/Turn/TurnSender.h"

#include "Core/Concurrency.h"
#include "Core/TextRules.h"
#include "Domain/StreamEvent.h"
#include "Screens/Chat/Turn/AnswerEvents.h"
#include "Screens/Chat/Turn/PreviewContext.h"
#include "Session/Workspace.h"

namespace {

DesktopChatMessage userMessageOf(const TurnContent &content)
{
    DesktopChatMessage message{
        .id = newUUID(),
        .role = u"user"_s,
        .content = content.message(),
        .hasPhoto = !content.attached.images.isEmpty(),
        .resumeAttachment = content.attached.resume,
    };
    for (const PendingChatImage &image : content.attached.images)
        message.localPreviews.append(image.preview);
    return message;
}

} // namespace

TurnSender::TurnSender(ChatState &chat)
    : m_chat(chat),
      m_workspaceTools(chat.app),
      m_leaving(chat.conversation.leaving.connect([this] { stopStreaming(); }))
{}

bool TurnSender::canSend() const
{
    return !m_chat.hasRefusedImages() && (!isBlank(m_chat.draft.value()) || m_chat.attachments.hasSendable());
}

bool TurnSender::canRegenerateLatestAssistant() const
{
    return m_chat.conversation.latestQuestion() != nullptr;
}

bool TurnSender::offersRegenerate(const QString &messageID) const
{
    // latestAnswer() is dereferenced only once a latest question has been found.
    return canRegenerateLatestAssistant() && m_chat.conversation.latestAnswer()->id == messageID;
}

void TurnSender::send()
{
    if (streaming || m_chat.attachments.uploading)
        return;
    // Refused images make canSend() false as well, so the turn ends below with this notice up. An
    // empty composer ends there without one.
    if (m_chat.hasRefusedImages()) {
        m_chat.notices.errorMessage = text("当前所选模型不支持图片输入，请移除图片或切换到支持视觉的模型（如 Auto）。",
            "Selected model does not support images. Remove images or switch to a vision model (e.g. Auto).");
    }
    if (!canSend())
        return;

    // Copied before the composer is cleared, since both the turn and the way back need it.
    const TurnContent content{m_chat.draft, m_chat.attachments.snapshot(), m_chat.attachments.sourceName()};
    m_chat.draft = QString();
    m_chat.attachments.clear();
    // What was typed returns only to a draft that is still empty, so that text written while the
    // turn was failing is kept.
    start(content, [this, content] {
        if (m_chat.draft.value().isEmpty())
            m_chat.draft = content.typed;
        m_chat.attachments.restore(content.attached);
    });
}

void TurnSender::regenerateLatestAssistant()
{
    // The question's text is copied before start() changes the messages that `question` points
    // into. Nothing was taken from the composer, so there is nothing to give back.
    if (const DesktopChatMessage *question = m_chat.conversation.latestQuestion(); question && !streaming)
        start({.typed = question->content}, [] {});
}

void TurnSender::stopStreaming()
{
    // Cancelled first, so that the turn adds nothing to an answer that has been closed.
    m_turn.cancel();
    if (streaming)
        endAnswer(true);
}

void TurnSender::start(const TurnContent &content, std::function<void()> giveBack)
{
    m_answer = {.id = newUUID(), .role = u"assistant"_s};
    modify(m_chat.conversation.messages, [&](auto &messages) { messages << userMessageOf(content) << m_answer; });
    m_chat.conversation.isPinnedToBottom = true;
    m_chat.notices.errorMessage = Phrase();
    streamingAnswerID = m_answer.id;
    m_turn.start(run(TurnRequest::of(content, m_chat), std::move(giveBack)));
}

Task<> TurnSender::run(TurnRequest request, std::function<void()> giveBack)
{
    try {
        co_await streamAnswer(std::move(request));
        endAnswer(false);
        // The service names a conversation after its first turn.
        m_chat.user->conversations.startRefresh();
    } catch (const std::exception &failure) {
        m_chat.notices.errorMessage = phraseOf(failure);
        endAnswer(true);
        // Once part of an answer has come, the question stays sent and the composer is left as it
        // is.
        if (m_answer.receivedNothing())
            giveBack();
    }
}

Task<> TurnSender::streamAnswer(TurnRequest request)
{
    DesktopAPI &api = m_chat.app.api;
    // Both waits come before the request, whose body needs their results. The tab is read only if
    // the body has no context yet.
    if (!request.body.desktopContext && request.linkedTab)
        request.body.desktopContext = co_await previewContextOf(*request.linkedTab, &api);
    request.body.conversationId = co_await m_chat.conversation.ensureConversation();

    Stream<StreamEvent> events = api.repository.chat(request.body);
    while (const std::optional<StreamEvent> event = co_await events.next())
        handleStreamEvent(*event, request);
}

void TurnSender::handleStreamEvent(const StreamEvent &event, const TurnRequest &request)
{
    if (event.type == u"workspace_tool_request")
        return m_workspaceTools.serve(event, request.body.conversationId, request.folders);

    applyEvent(event, m_answer);
    // A copy already waiting will take this event too: three events before it runs make one
    // replacement.
    if (!m_showing.isRunning())
        m_showing.start(showAnswerSoon());
    if (reportsChangedData(event)) {
        m_chat.app.notifyLibraryChanged();
        m_chat.user->jobs.startRefresh();
    }
}

// Each change copies the transcript, so events that arrive together make one.
Task<> TurnSender::showAnswerSoon()
{
    co_await nextTurn();
    m_chat.conversation.replaceMessage(m_answer);
}

void TurnSender::endAnswer(bool interrupted)
{
    // The waiting copy is needless, as the whole answer is copied below, after its last changes.
    m_showing.cancel();
    m_answer.interrupted = interrupted;
    abandonRunningTools(m_answer);
    m_chat.conversation.replaceMessage(m_answer);
    streamingAnswerID = std::nullopt;
}
