#pragma once

#include "Screens/Chat/Turn/TurnRequest.h"
#include "Screens/Chat/Turn/WorkspaceTools.h"

struct StreamEvent;

/// Sends turns, one at a time, and streams each answer into the transcript.
class TurnSender {
public:
    explicit TurnSender(ChatState &chat);

    /// The answer that is streaming, which is the last message.
    QProperty<std::optional<QString>> streamingAnswerID;
    QProperty<bool> streaming{[this] { return streamingAnswerID.value().has_value(); }};

    /// Whether the composer holds something that the chosen model can take.
    bool canSend() const;
    bool canRegenerateLatestAssistant() const;
    /// Only the latest answer does.
    bool offersRegenerate(const QString &messageID) const;

    /// Sends what the composer holds. It gets that back if the turn fails before any of its answer has come.
    void send();
    /// Asks the question of the latest answer again, as a new turn without attachments. The composer is left alone.
    void regenerateLatestAssistant();
    /// The answer keeps what it has received. Safe at any time.
    void stopStreaming();

private:
    void start(const TurnContent &content, std::function<void()> giveBack);
    Task<> run(TurnRequest request, std::function<void()> giveBack);
    Task<> streamAnswer(TurnRequest request);
    void handleStreamEvent(const StreamEvent &event, const TurnRequest &request);
    Task<> showAnswerSoon();
    void endAnswer(bool interrupted);

    ChatState &m_chat;
    /// The latest answer. While it streams, the transcript is at most one turn of the event loop behind it.
    DesktopChatMessage m_answer;
    WorkspaceTools m_workspaceTools;
    Subscription m_leaving;
    TaskSlot m_showing;
    TaskSlot m_turn;
};
