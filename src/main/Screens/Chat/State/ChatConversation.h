#pragma once

#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Screens/Chat/State/DesktopChatMessage.h"

class UserScope;
class Workspace;
struct ChatNotices;

/// The conversation on screen and its transcript.
class ChatConversation {
public:
    ChatConversation(Workspace &app, UserScope &user, ChatNotices &notices)
        : m_app(app), m_user(user), m_notices(notices)
    {}

    /// Oldest first.
    QProperty<QList<DesktopChatMessage>> messages;
    QProperty<bool> loadingMessages{false};
    /// The conversation that `messages` holds or is about to. None in a new chat, and after a failed load.
    QProperty<std::optional<QString>> loadedConversationID;
    /// The transcript follows its newest content.
    QProperty<bool> isPinnedToBottom{true};

    /// The user is going to another conversation or to a new chat. Cancel whatever is under way for this one.
    Signal<> leaving;

    /// It has no messages, and none are loading.
    bool isFresh() const { return !loadingMessages && messages.value().isEmpty(); }
    QString currentTitle() const;
    /// Null if there is none. Valid until `messages` changes.
    const DesktopChatMessage *latestAnswer() const;
    /// The user's last words before the latest answer.
    const DesktopChatMessage *latestQuestion() const;

    void loadConversation(const QString &id);
    /// Back to an empty transcript that belongs to no conversation.
    void leave();
    /// The id of the active conversation, which is first created and selected if there is none. A caller that is
    /// cancelled on `leaving` therefore never selects one behind the user's back.
    Task<QString> ensureConversation(std::optional<QString> ownerID = {});

    /// Takes the place of the message with the same id, if that is still there.
    void replaceMessage(const DesktopChatMessage &changed);

private:
    Task<> fetchMessages(QString id);

    Workspace &m_app;
    UserScope &m_user;
    ChatNotices &m_notices;
    TaskSlot m_load;
};
