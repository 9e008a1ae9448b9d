#pragma once

#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/Job.h"
#include "Domain/MockInterview.h"
#include "Domain/Resume.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// The mock interviews page: the user's sessions, the one that is open, and the turn that streams into it.
class MockInterviewsModel : public ScreenModel {
public:
    /// The hidden message that makes the interviewer speak first. It is never shown.
    static inline const QString openingMessage = u"__START__"_s;

    explicit MockInterviewsModel(Workspace &app);

    QProperty<std::optional<InterviewSession>> selectedSession;
    /// The conversation of the open session, as shown.
    QProperty<QList<InterviewMessage>> messages;
    QProperty<QString> draft;
    /// An interviewer's reply is streaming.
    QProperty<bool> streaming{false};
    QProperty<bool> isPinnedToBottom{true};
    QProperty<bool> showNewMock{false};

    QProperty<bool> loading{false};
    /// A review or cards are being asked for.
    QProperty<bool> busy{false};
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;

    bool isSelected(const QString &sessionID) const;
    bool isOpenSessionCompleted() const;
    bool canSend() const;
    /// A session is being fetched to be shown.
    bool isOpening() const { return m_open.isRunning(); }

    void reload();
    /// Only the latest open is applied, whatever order the replies come in.
    void open(const QString &sessionID, bool autoStart = false);
    void closeDetail();
    void sendReply();
    void completeOpenSession();
    void generateCardsForOpenSession();
    /// Lists a session that the creation sheet made, and opens it so that the interviewer speaks first.
    void takeCreated(const InterviewSession &session);

private:
    Task<ListPage<InterviewSession>> listSessions() const;
    Task<ListPage<Resume>> listResumes() const;
    Task<> loadAll();
    Task<> openSession(QString sessionID, bool autoStart);
    void startTurn(const InterviewSession &session, const QString &message, bool appendUser);
    Task<> runTurn(QString sessionID, QString message);
    void stopTurn();
    /// Shows the reply as it stands, where its session is still open.
    void showReply(const QString &sessionID);
    Task<> showReplySoon(QString sessionID);
    /// Takes an empty reply out of the conversation.
    void dropEmptyReply(const QString &sessionID);
    /// Shows the reply as it ends, or takes it out if it is empty.
    void endReply();
    void applyReview(const QString &sessionID, const InterviewReview &review);
    Task<> complete(InterviewSession session);
    Task<> generateCards(InterviewSession session);

    /// The reply of the latest turn. The conversation is at most one turn of the event loop behind it.
    InterviewMessage m_reply;
    QString m_replySessionID;

public:
    /// The sessions listed. A review or a creation during a reload outranks its reply.
    PagedList<InterviewSession> sessions{[this](std::monostate, qint64) { return listSessions(); }};
    // Offered by the creation sheet; the jobs are the user's, `user->jobs`, which this screen only reads and reloads.
    PagedList<Job> &jobs;
    PagedList<Resume> resumes{[this](std::monostate, qint64) { return listResumes(); }};

private:
    TaskSlot m_load;
    TaskSlot m_open;
    TaskSlot m_showing;
    TaskSlot m_turnTask;
};
