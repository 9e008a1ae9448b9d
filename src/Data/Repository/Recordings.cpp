/*
 * Manages interview recordings on one collection path and transcribes audio through a separate
 * one. Uploading and downloading a recording go straight to m_client, with the endpoint used just
 * to build the path; the other requests end in the endpoint's own verbs. Uploading, retrying,
 * naming speakers and extracting cards each give back an InterviewRecording, which a caller can
 * put in place of its old copy.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Data/RequestLanguage.h"
#include "Data/Requests.h"
#include "Domain/InterviewRecording.h"

#include <QFileInfo>

namespace {

constexpr auto collection = "/api/interview-recordings";

// Wraps the map so that the body holds it under "roles".
struct SpeakerRoles {
    QMap<QString, QString> roles;
};
BOOST_DESCRIBE_STRUCT(SpeakerRoles, (), (roles))

Task<QString> transcriptionOf(Task<JSONValue> request)
{
    // The task is taken by value, so the coroutine owns the request while it waits. A reference
    // could dangle once transcribe had returned.
    const JSONValue reply = co_await request;
    // A reply with no string under "transcription" gives an empty text, not an error. A failed
    // request still throws from the co_await above.
    co_return reply["transcription"].string().value_or(QString());
}

} // namespace

Task<QList<InterviewRecording>> QuorvantaRepository::recordings() const
{
    return endpoint(collection).get<QList<InterviewRecording>>();
}

Task<InterviewRecording> QuorvantaRepository::recording(const QString &id) const
{
    return endpoint(collection).item(id).get<InterviewRecording>();
}

Task<InterviewRecording> QuorvantaRepository::uploadRecording(const RecordingUpload &upload) const
{
    QMap<QString, QString> fields{
        {"request_id", upload.requestID},
        {"title", upload.title},
        {"language", requestLanguage()},
        {"job_id", upload.jobID.value_or(QString())},
    };
    // An absent job is sent as an empty job_id, but an absent or empty channel mode is left out
    // altogether: "mono" adds the field, "" does not.
    if (upload.channelMode && !upload.channelMode->isEmpty())
        fields.insert("channel_mode", *upload.channelMode);
    // The full path tells the client what to read, while fileName() keeps its last part as the
    // name: "/tmp/a/talk.m4a" gives "talk.m4a".
    return m_client->uploadFile<InterviewRecording>(endpoint(collection).path(),
        {upload.file, QFileInfo(upload.file).fileName(), upload.ownerID, fields, upload.progress});
}

Task<InterviewRecording> QuorvantaRepository::updateRecordingSpeakers(
    const QString &id, const QMap<QString, QString> &roles) const
{
    return endpoint(collection).item(id).at("speakers").patch<InterviewRecording>(SpeakerRoles{roles});
}

Task<InterviewRecording> QuorvantaRepository::retryRecording(const QString &id) const
{
    return endpoint(collection).item(id).at("retry").post<InterviewRecording>();
}

Task<InterviewRecording> QuorvantaRepository::extractRecordingCards(const QString &id) const
{
    return endpoint(collection).item(id).at("question-cards").post<InterviewRecording>(Fields{});
}

Task<> QuorvantaRepository::downloadRecordingAudio(const QString &id, const QString &destination) const
{
    return m_client->downloadAudio(endpoint(collection).item(id).at("audio").path(), destination);
}

Task<> QuorvantaRepository::deleteRecording(const QString &id) const
{
    return endpoint(collection).item(id).remove();
}

Task<QString> QuorvantaRepository::transcribe(const QByteArray &m4a) const
{
    // The bytes must be M4A audio, since the name and media type are fixed.
    return transcriptionOf(endpoint("/api/tts/transcribe").upload<JSONValue>(m4a, "recording.m4a", "audio/mp4"));
}
