#include "Screens/MockInterviews/MockInterviewsModel.h"

#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Core/Failure.h"
#include "Core/TextRules.h"
#include "Data/QuorvantaRepository.h"
#include "Domain/StreamEvent.h"
#include "Localisation/DesktopL10n.h"
#include "Session/Workspace.h"

namespace {

QList<InterviewMessage> shownMessages(const InterviewSession &session)
{
    QList<InterviewMessage> shown = session.messages.value_or(QList<InterviewMessage>());
    shown.removeIf(
        [](const InterviewMessage &message) { return message.content == MockInterviewsModel::openingMessage; });
    return shown;
}

void takeReview(InterviewSession &session, const InterviewReview &review)
{
    session.status = review.status;
    session.score = review.score;
    session.feedback = review.feedback;
}

} // namespace

MockInterviewsModel::MockInterviewsModel(Workspace &app) : ScreenModel(app), jobs(user->jobs.list)
{
    reload();
}

bool MockInterviewsModel::isSelected(const QString &sessionID) const
{
    const std::optional<InterviewSession> &selected = selectedSession.value();
    return selected && selected->id == sessionID;
}

bool MockInterviewsModel::isOpenSessionCompleted() const
{
    const std::optional<InterviewSession> &selected = selectedSession.value();
    return selected && selected->status == u"completed";
}

bool MockInterviewsModel::canSend() const
{
    return !streaming.value() && !isBlank(draft.value()) && selectedSession.value() && !isOpenSessionCompleted();
}

void MockInterviewsModel::reload()
{
    m_load.start(loadAll());
}

Task<ListPage<InterviewSession>> MockInterviewsModel::listSessions() const
{
    return unpaged(app.api.repository.interviews());
}

Task<ListPage<Resume>> MockInterviewsModel::listResumes() const
{
    return unpaged(app.api.repository.resumes());
}

Task<> MockInterviewsModel::loadAll()
{
    const BusyScope scope(loading);
    // The three requests leave together.
    sessions.reset();
    jobs.reset();
    resumes.reset();
    co_await sessions.firstPage();
    co_await jobs.firstPage();
    co_await resumes.firstPage();
    // The first failure in the order of the lists; a load that succeeds clears no earlier one.
    for (const Phrase &failure : {sessions.error.value(), jobs.error.value(), resumes.error.value()}) {
        if (!failure.isEmpty()) {
            errorMessage = failure;
            break;
        }
    }
}

void MockInterviewsModel::open(const QString &sessionID, bool autoStart)
{
    m_open.start(openSession(sessionID, autoStart));
}

Task<> MockInterviewsModel::openSession(QString sessionID, bool autoStart)
{
    stopTurn();
    InterviewSession fetched;
    try {
        fetched = co_await app.api.repository.interview(sessionID);
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
        co_return;
    }
    // A reply may have been sent in the session that was open meanwhile.
    stopTurn();
    selectedSession = fetched;
    messages = shownMessages(fetched);
    isPinnedToBottom = true;
    if (autoStart && messages.value().isEmpty())
        startTurn(fetched, openingMessage, false);
}

void MockInterviewsModel::closeDetail()
{
    m_open.cancel();
    stopTurn();
    selectedSession = std::nullopt;
    messages = QList<InterviewMessage>();
}

void MockInterviewsModel::sendReply()
{
    const QString reply = trimmed(draft.value());
    const std::optional<InterviewSession> session = selectedSession.value();
    if (reply.isEmpty() || streaming.value() || !session || isOpenSessionCompleted())
        return;
    draft = QString();
    startTurn(*session, reply, true);
}

void MockInterviewsModel::startTurn(const InterviewSession &session, const QString &message, bool appendUser)
{
    stopTurn();
    streaming = true;
    m_reply = {.id = newUUID(), .role = u"assistant"_s};
    m_replySessionID = session.id;
    modify(messages, [&](QList<InterviewMessage> &shown) {
        if (appendUser)
            shown.append({.id = newUUID(), .role = u"user"_s, .content = message});
        shown.append(m_reply);
    });
    isPinnedToBottom = true;
    m_turnTask.start(runTurn(session.id, message));
}

Task<> MockInterviewsModel::runTurn(QString sessionID, QString message)
{
    std::optional<Phrase> failure;
    try {
        Stream<StreamEvent> events = app.api.repository.interviewStream(sessionID, message);
        while (const std::optional<StreamEvent> event = co_await events.next()) {
            if (event->type != u"content" || !event->data)
                continue;
            if (const std::optional<QString> piece = event->data->string()) {
                m_reply.content += *piece;
                if (!m_showing.isRunning())
                    m_showing.start(showReplySoon(sessionID));
            }
        }
    } catch (const std::exception &error) {
        failure = phraseOf(error);
    }
    // A turn that a newer one or `stopTurn` cancels ends at its wait, so what follows is the current turn's end.
    endReply();
    if (failure)
        errorMessage = *failure;
    if (isSelected(sessionID))
        streaming = false;
}

void MockInterviewsModel::stopTurn()
{
    if (m_turnTask.isRunning()) {
        m_turnTask.cancel();
        endReply();
    }
    streaming = false;
}

void MockInterviewsModel::endReply()
{
    m_showing.cancel();
    showReply(m_replySessionID);
    dropEmptyReply(m_replySessionID);
}

Task<> MockInterviewsModel::showReplySoon(QString sessionID)
{
    // Pieces that arrive together are shown together.
    co_await nextTurn();
    showReply(sessionID);
}

void MockInterviewsModel::showReply(const QString &sessionID)
{
    if (!isSelected(sessionID))
        return;
    QList<InterviewMessage> shown = messages.value();
    const auto found = std::ranges::find(shown, m_reply.id, &InterviewMessage::id);
    if (found == shown.end() || found->content == m_reply.content)
        return;
    found->content = m_reply.content;
    messages = std::move(shown);
}

void MockInterviewsModel::dropEmptyReply(const QString &sessionID)
{
    if (!isSelected(sessionID) || !isBlank(m_reply.content))
        return;
    modify(messages, [&](QList<InterviewMessage> &shown) {
        shown.removeIf([&](const InterviewMessage &message) { return message.id == m_reply.id; });
    });
}

void MockInterviewsModel::takeCreated(const InterviewSession &session)
{
    sessions.store.insert(session);
    open(session.id, true);
}

void MockInterviewsModel::completeOpenSession()
{
    if (const std::optional<InterviewSession> session = selectedSession.value();
        session && !busy.value() && !streaming.value())
        runToTheEnd(complete(*session));
}

Task<> MockInterviewsModel::complete(InterviewSession session)
{
    const BusyScope scope(busy);
    try {
        applyReview(session.id, co_await app.api.repository.completeInterview(session.id));
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
    }
}

void MockInterviewsModel::applyReview(const QString &sessionID, const InterviewReview &review)
{
    if (isSelected(sessionID)) {
        InterviewSession selected = *selectedSession.value();
        takeReview(selected, review);
        selectedSession = selected;
    }
    sessions.store.patch(sessionID, [&](InterviewSession &listed) { takeReview(listed, review); });
}

void MockInterviewsModel::generateCardsForOpenSession()
{
    if (const std::optional<InterviewSession> session = selectedSession.value(); session && !busy.value())
        runToTheEnd(generateCards(*session));
}

Task<> MockInterviewsModel::generateCards(InterviewSession session)
{
    const BusyScope scope(busy);
    try {
        co_await app.api.repository.generateCards(session.id);
        app.notifyLibraryChanged();
        infoMessage = text("已根据本场面试生成问答卡，可在「资料库 → 问答卡」中查看。",
            "Q&A cards generated from this session. Check Library → Q&A Cards.");
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
    }
}
