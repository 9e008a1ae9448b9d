/*
 * Carries a mock interview through its requests. createInterview gives the session whose id later
 * calls put in their path; interviewStream sends a message and returns events, and
 * completeInterview returns the review. The realtime calls use the same id, while liveRoomTicket
 * needs no interview at all.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Domain/MockInterview.h"
#include "Domain/RealtimeSubtitle.h"

namespace {

// Exists so that the ticket reply can be decoded; callers receive the bare code.
struct Ticket {
    QString code;
};
BOOST_DESCRIBE_STRUCT(Ticket, (), (code))

} // namespace

Task<QList<InterviewSession>> QuorvantaRepository::interviews() const
{
    return endpoint("/api/interviews").get<QList<InterviewSession>>();
}

Task<InterviewSession> QuorvantaRepository::interview(const QString &id) const
{
    return endpoint("/api/interviews").item(id).get<InterviewSession>();
}

Task<InterviewSession> QuorvantaRepository::createInterview(const InterviewInput &input) const
{
    return endpoint("/api/interviews").post<InterviewSession>(input);
}

Stream<StreamEvent> QuorvantaRepository::interviewStream(const QString &id, const QString &message) const
{
    return endpoint("/api/interviews").item(id).at("stream").stream(Fields{{"message", message}});
}

Task<InterviewReview> QuorvantaRepository::completeInterview(const QString &id) const
{
    return endpoint("/api/interviews").item(id).at("complete").post<InterviewReview>();
}

Task<RealtimeConfig> QuorvantaRepository::startRealtime(const QString &id) const
{
    return endpoint("/api/interviews").item(id).at("realtime/start").post<RealtimeConfig>();
}

Task<> QuorvantaRepository::stopRealtime(const QString &id) const
{
    return endpoint("/api/interviews").item(id).at("realtime/stop").post();
}

Task<> QuorvantaRepository::saveSubtitles(const QString &id, const QList<SubtitleEntry> &entries) const
{
    // The entries are wrapped in a SubtitleBatch, so the body is that record and not a bare list.
    return endpoint("/api/interviews").item(id).at("realtime/subtitle").post(SubtitleBatch{entries});
}

Task<QString> QuorvantaRepository::liveRoomTicket() const
{
    // fieldOf takes the pending request and a member pointer, and gives a task for that member
    // alone: a reply whose code is "abc" yields "abc".
    return fieldOf(endpoint("/api/interviews/live/ticket/room").post<Ticket>(Fields{}), &Ticket::code);
}
