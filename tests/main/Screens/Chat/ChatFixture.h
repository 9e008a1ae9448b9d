#pragma once

#include "Core/Json.h"
#include "Screens/Chat/ChatModel.h"
#include "support/WorkspaceFixture.h"

/// A chat over a signed-in workspace, with its catalogue of models loaded.
struct ChatFixture : WorkspaceFixture {
    static inline const std::string turnRoute = "POST /api/chat/stream";
    static inline const std::string creationRoute = "POST /api/chat/conversations";
    static inline const std::string messagesRoute = "GET /api/chat/conversations/*/messages";

    ChatModel chat{app};

    explicit ChatFixture(const WorkspaceSetup &setup = {}) : WorkspaceFixture(setup)
    {
        EXPECT_TRUE(waitUntil([this] { return service.requestCount("GET /api/jobs") > 0; }));
        EXPECT_TRUE(waitUntil([this] { return chat.models.modelCatalog.value().models.size() > 1; }));
    }

    static std::string content(const QString &words)
    {
        return standin::event("content", json::encode(words).toStdString());
    }

    /// Keeps the next answer open, for the test to send its events.
    standin::HeldReply holdAnswer() { return service.streamNext(turnRoute); }

    /// Has the next answer consist of these events.
    void scriptAnswer(const std::string &events)
    {
        service.replaceNext(turnRoute, standin::Reply::events(events + standin::event("done")));
    }

    void startAsking(const QString &question)
    {
        chat.draft = question;
        chat.turns.send();
    }

    /// Sends a turn, waits for its end, and gives the last request that the service got.
    ChatTurn ask(const QString &question)
    {
        startAsking(question);
        return answeredTurn();
    }

    ChatTurn answeredTurn()
    {
        EXPECT_TRUE(waitUntil([this] { return !chat.turns.streaming; }));
        return json::decode<ChatTurn>(service.lastRequest(turnRoute).body);
    }

    /// Stores a conversation of one turn at the service, and gives its id.
    QString addConversation(const QString &question)
    {
        const QString id = await(app.api.repository.createConversation("general")).id;
        const ChatTurn turn{.conversationId = id, .message = question};
        service.call(service.account, "POST", "/api/chat/stream", json::encode(turn).toStdString());
        await(app.user().conversations.refresh());
        return id;
    }

    void openConversation(const QString &id)
    {
        app.selectConversation(id);
        EXPECT_TRUE(waitUntil([this] { return !chat.conversation.loadingMessages; }));
    }

    QList<DesktopChatMessage> messages() const { return chat.conversation.messages; }
    DesktopChatMessage answer() const { return messages().last(); }
};

inline QList<DesktopContextFilePayload> sampleFiles(int count, const QString &content = u"Notes"_s)
{
    QList<DesktopContextFilePayload> files;
    for (int number = 1; number <= count; ++number)
        files.append({u"notes/%1.md"_s.arg(number), u"%1.md"_s.arg(number), u"md"_s, content});
    return files;
}
