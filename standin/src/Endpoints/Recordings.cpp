/*
 * Takes uploaded interview recordings and plays through their processing without any background
 * task. A recording moves on by at most one stage when a client fetches it or the list and the
 * state says that the next stage is due, so the client's polling drives the work. The last stage
 * writes notes to the knowledge collection and tries to measure the audio. Card extraction is a
 * second sequence that advances at the same moments. The audio is kept in the account's files
 * under the recording's id.
 */
#include "Endpoints/Endpoints.h"

#include "Endpoints/Shared.h"
#include "Samples/Audio.h"
#include "Samples/Content.h"

#include <array>

namespace standin {
namespace {

// That is 104,857,600 bytes. A file of exactly this size is still accepted.
constexpr std::size_t sizeLimit = 100 << 20;

struct Stage {
    std::string_view status;
    int progress;
};
// The order is the order of processing. Upload and retry start at the first entry, and reaching
// the last one triggers complete().
constexpr std::array stages{
    Stage{"queued", 0}, Stage{"transcribing", 35}, Stage{"summarizing", 80}, Stage{"completed", 100}};

// Status and progress are written together so that they cannot contradict each other.
void enter(Record &recording, Stage stage)
{
    assign(recording, {{"status", stage.status}, {"progress", stage.progress}});
}

// Expects the audio to be stored under the recording's id already, as upload() does. The recording
// and the new document then point to each other by id.
void complete(Call &call, Record &recording)
{
    const std::string id = textOf(recording, "id");
    const std::string notes = textOf(content("interview", languageOf(call, recording)), "notes");
    const Record &document = call.account().knowledge.add({{"title", recording.at("title")}, {"content", notes},
        {"category", "interview"}, {"source", "recording"}, {"source_recording_id", id}});
    assign(recording, {{"markdown", notes}, {"document_id", document.at("id")}});
    // When no duration can be found, the field is not written.
    if (const auto seconds = audioDuration(call.account().files.at(id).bytes))
        recording["duration_seconds"] = *seconds;
}

// Looks for the stage whose predecessor is the current status. A completed recording is nobody's
// predecessor, so nothing happens to it.
void advanceProcessing(Call &call, Record &recording)
{
    for (std::size_t next = 1; next < stages.size(); ++next) {
        if (textOf(recording, "status") != stages.at(next - 1).status)
            continue;
        enter(recording, stages.at(next));
        if (next + 1 == stages.size())
            complete(call, recording);
        // Without this return the next round of the loop would find the status just set and run
        // through to "completed" in one call.
        return;
    }
}

// Does nothing until extractCards() has set the status to "queued". The cards are made only on the
// step from "extracting" to "completed", so later polls add no more.
void advanceCardExtraction(Call &call, Record &recording)
{
    if (textOf(recording, "cards_status") == "queued") {
        recording["cards_status"] = "extracting";
    } else if (textOf(recording, "cards_status") == "extracting") {
        recording["cards_status"] = "completed";
        addSampleQuestionCards(
            call, {{"source_recording_id", recording.at("id")}, {"source_title", recording.at("title")}});
    }
}

Record &afterBackgroundWork(Call &call, Record &recording)
{
    // One check serves both sequences, so processing and card extraction may each take a step in
    // the same request.
    if (call.state.nextStageIsDue(recording)) {
        advanceProcessing(call, recording);
        advanceCardExtraction(call, recording);
    }
    return recording;
}

/// The transcript is written for each reply, so that it follows the speakers' roles.
Record withTranscript(Call &call, const Record &recording)
{
    // Until processing is complete, the reply simply has no transcript.
    if (textOf(recording, "status") != "completed")
        return recording;
    const Record &interview = content("interview", languageOf(call, recording));
    const json::value *roles = recording.if_contains("speaker_roles");
    // Speaker "1" with the role "interviewer" gets the label of that role. Without a role the
    // label is looked up under "1" itself, so the samples need labels for speaker numbers as well
    // as for roles.
    const auto label = [&](const std::string &speaker) {
        const std::string role = roles ? textOf(roles->as_object(), speaker) : "";
        return textOf(interview.at("labels").at(role.empty() ? speaker : role));
    };

    // Speaker 1 always has the questions and speaker 2 the answers. Changing the roles changes the
    // labels, not the words.
    std::string transcript;
    for (const json::value &exchange : interview.at("exchanges").as_array())
        transcript +=
            label("1") + textOf(exchange.at("question")) + "\n\n" + label("2") + textOf(exchange.at("answer")) + "\n\n";
    return merged(recording, {{"transcript", trimmed(transcript)}});
}

Response list(Call &call)
{
    json::array summaries;
    // Iterates by reference because the stored recordings themselves may move on a stage here.
    for (Record &recording : call.account().recordings)
        summaries.push_back(without(afterBackgroundWork(call, recording), {"markdown"}));
    return summaries;
}

Record formFields(const Call &call)
{
    Record fields;
    // The file part is left out, as only the text fields are checked against the shape. If a name
    // occurs twice, the last value counts.
    for (const FormPart &part : call.request.form()) {
        if (part.name != "file")
            fields[part.name] = part.content;
    }
    checkShape(fields,
        {text("request_id"), text("title"), text("language"), text("job_id"), text("channel_mode").orAbsent()}, "form");
    return fields;
}

Response upload(Call &call)
{
    FormPart file = call.file();
    const Record fields = formFields(call);
    if (file.content.size() > sizeLimit)
        throw Refusal(413, "Recording is too large (maximum 100 MB).");

    // A client that never saw the reply sends the same request again.
    Account &account = call.account();
    // Returning here keeps a repeated request from creating a second recording. The file sent with
    // it is dropped.
    if (const Record *earlier = account.recordings.find(having("_request_id", textOf(fields, "request_id"))))
        return withTranscript(call, *earlier);

    Record &recording = account.recordings.add(merged(only(fields, {"title", "language"}),
        {
            {"_request_id", fields.at("request_id")},
            {"filename", file.filename},
            {"file_size", file.content.size()},
            {"audio_channel_mode", fields.contains("channel_mode") ? fields.at("channel_mode") : "mono"},
        }));
    // The form must contain a job id, but an empty one means that there is no job, and the record
    // then goes without the field.
    if (!textOf(fields, "job_id").empty())
        recording["job_id"] = fields.at("job_id");
    // With a channel for each speaker the roles are known from the start. Otherwise they are
    // absent until setSpeakers() stores them.
    if (textOf(fields, "channel_mode") == "stereo_dual")
        recording["speaker_roles"] = Record{{"1", "interviewer"}, {"2", "candidate"}};
    enter(recording, stages.front());
    // The content is moved away, so this has to come after the file size has been read.
    account.files[textOf(recording, "id")] = {file.contentType, std::move(file.content)};
    return recording;
}

Response setSpeakers(Call &call)
{
    const json::value roles = call.body({text("roles").map()}).at("roles");
    // All roles are checked before the update, so a refused request changes nothing. The
    // transcript looks its labels up by these words and would fail on an unknown one.
    for (const auto &entry : roles.as_object()) {
        if (entry.value() != "interviewer" && entry.value() != "candidate")
            throw Refusal(400, "body.roles must hold interviewer or candidate");
    }
    return withTranscript(call, call.account().recordings.update(call.id(), {{"speaker_roles", roles}}));
}

Response retry(Call &call)
{
    Record &recording = call.account().recordings.at(call.id());
    // Clears the error and the notes of the earlier run, then queues the recording so that polling
    // takes it through the stages again.
    recording = without(recording, {"error", "error_code", "markdown"});
    enter(recording, stages.front());
    return recording;
}

Response extractCards(Call &call)
{
    call.body({});
    // Only queues the extraction. The cards appear after two further steps, taken while the client
    // polls.
    return withTranscript(call, call.account().recordings.update(call.id(), {{"cards_status", "queued"}}));
}

} // namespace

void addRecordings(Router &router)
{
    const std::string path = "/api/interview-recordings";
    router.add("GET " + path, list);
    router.add("POST " + path, upload);
    router.add("GET " + path + "/*", [](Call &call) {
        return withTranscript(call, afterBackgroundWork(call, call.account().recordings.at(call.id())));
    });
    router.addDelete(path, &Account::recordings);
    router.add("PATCH " + path + "/*/speakers", setSpeakers);
    router.add("POST " + path + "/*/retry", retry);
    router.add("POST " + path + "/*/question-cards", extractCards);

    // The service converts every recording to MP4 audio. This one returns what it was given, under that type.
    router.add("GET " + path + "/*/audio", [](Call &call) {
        // The files also hold uploaded documents, so the id is first looked up among the
        // recordings.
        call.account().recordings.at(call.id());
        return Reply::bytes(call.account().files.at(call.id()).bytes, "audio/mp4");
    });
    router.add("POST /api/tts/transcribe", [](Call &call) {
        // The upload is read, but the transcription is the same prepared text whatever the audio
        // says.
        call.file();
        return Record{{"transcription", call.cannedText("transcription")}};
    });
}

} // namespace standin
