/*
 * Holds the transcript on screen and ties it to the active conversation. Loading first leaves the
 * old conversation, then records the new id and fetches its messages in a single task slot;
 * failures are reported to the chat's error notice. A new chat has no id until
 * ensureConversation() creates one.
 */
#include "Screens/Chat/State/ChatConversation.h"

#include "Core/Activity.h"
#include "Core/TextRules.h"
#include "Screens/Chat/State/ChatNotices.h"
#include "Session/Workspace.h"

#include <algorithm>

namespace {

auto findLatestAnswer(const QList<DesktopChatMessage> &messages)
{
    return std::find_if_not(messages.rbegin(), messages.rend(), std::mem_fn(&DesktopChatMessage::isFromUser));
}

} // namespace

QString ChatConversation::currentTitle() const
{
    for (const Conversation &conversation : m_user.conversations.items.value()) {
        // An untitled conversation falls through to the same default as a new chat.
        if (conversation.id == m_app.activeConversationID.value() && !isBlank(conversation.title))
            return conversation.title;
    }
    return text("新会话", "New Chat")();
}

const DesktopChatMessage *ChatConversation::latestAnswer() const
{
    const auto &all = messages.value();
    const auto answer = findLatestAnswer(all);
    return answer == all.rend() ? nullptr : &*answer;
}

const DesktopChatMessage *ChatConversation::latestQuestion() const
{
    const auto &all = messages.value();
    // The search starts at the latest answer and moves towards older messages. A question still
    // waiting for its answer is therefore skipped, and without any answer the range is empty and
    // the result null.
    const auto question = std::find_if(findLatestAnswer(all), all.rend(),
        [](const DesktopChatMessage &message) { return message.isFromUser() && !isBlank(message.content); });
    return question == all.rend() ? nullptr : &*question;
}

void ChatConversation::loadConversation(const QString &id)
{
    // Must come before the id is set, since leaving resets it. It also cancels the previous load,
    // so that its messages do not land in this transcript.
    leave();
    loadedConversationID = id;
    m_load.start(reportingTo(m_notices.errorMessage, fetchMessages(id)));
}

void ChatConversation::leave()
{
    // Listeners are told first, while the old messages and id are still in place.
    leaving.notify();
    m_load.cancel();
    loadedConversationID = std::nullopt;
    messages = QList<DesktopChatMessage>();
    isPinnedToBottom = true;
}

Task<> ChatConversation::fetchMessages(QString id)
{
    const BusyScope busy(loadingMessages);
    try {
        QList<DesktopChatMessage> loaded;
        for (const ChatMessage &stored : co_await m_app.api.repository.messages(id))
            loaded.append(DesktopChatMessage::from(stored));
        // Assigned once, after every message is converted, so a failed fetch leaves no partial
        // transcript.
        messages = loaded;
    } catch (const std::exception &) {
        loadedConversationID = std::nullopt; // Picking it again then tries again.
        throw;
    }
}

Task<QString> ChatConversation::ensureConversation(std::optional<QString> ownerID)
{
    if (!m_app.activeConversationID.value()) {
        const Conversation created = co_await m_app.api.repository.createConversation(u"general"_s, ownerID);
        // In this order, so that selecting it does not load it.
        loadedConversationID = created.id;
        m_app.activeConversationID = created.id;
        m_user.conversations.created(created);
    }
    co_return *m_app.activeConversationID.value();
}

void ChatConversation::replaceMessage(const DesktopChatMessage &changed)
{
    modify(messages, [&](QList<DesktopChatMessage> &all) {
        // Searches from the newest message back, where a changing answer is usually found soonest.
        const auto message = std::ranges::find(all.rbegin(), all.rend(), changed.id, &DesktopChatMessage::id);
        if (message != all.rend())
            *message = changed;
    });
}
