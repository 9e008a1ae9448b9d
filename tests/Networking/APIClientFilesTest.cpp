/*
 * Sends and fetches files through the client and compares the exact bytes, headers and permissions
 * on both sides. Uploads and downloads pass through temporary files, so most tests end by checking
 * that none remain, whether the transfer succeeded, failed or was cancelled. Held and dropped
 * replies stop a transfer at a known point, which lets a test cancel it or change the session
 * while it runs.
 */
#include "Domain/RecordingAudio.h"
#include "Networking/ClientFixture.h"
#include "Networking/MultipartForm.h"

namespace {

// Qt reports the owner's rights and the current user's separately. For a file of one's own both
// are set, so both belong in the expected value.
constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

struct ClientFiles : ClientFixture {
    // Leaves file and owner to the caller, as these decide whether an upload is allowed at all.
    Task<JSONValue> upload(const QString &file, const QString &ownerID) const
    {
        return client->uploadFile<JSONValue>("/api/x", {.file = file, .filename = "talk.m4a", .ownerID = ownerID});
    }

    // The path is named but no file is created, because a download refuses to replace an existing
    // one.
    const QString destination = folder.filePath("audio.m4a");
};

} // namespace

TEST_F(ClientFiles, ARecordingGoesOutAsAFormWithProgress)
{
    // Six bytes repeated to 2,400,000. Each repeat looks like the start of a form boundary and
    // holds a zero byte, so the content must be sent by length and not searched or cut.
    const QByteArray sound = QByteArray("\r\n--\0\xff", 6).repeated(400'000);
    QList<double> progress;
    service.replaceNext("/api/x", Reply::json(R"({"id":"r1"})"));
    const JSONValue reply = await(client->uploadFile<JSONValue>("/api/x",
        {.file = fileWith("source.wav", sound),
            .filename = "面试 \"1\"\r\n",
            .ownerID = session.user.id,
            .fields = {{"title", "一面"}, {"language", "zh"}},
            .progress = [&](UploadProgress sent) { progress.append(sent.fraction); }}));
    EXPECT_EQ(reply["id"].string(), "r1");

    const auto sent = service.lastRequest();
    // The client picks the boundary, so the expected body has to be built from the one in its
    // header.
    const std::string boundary = sent.header("Content-Type")->substr(std::strlen("multipart/form-data; boundary="));
    const std::string part = "--" + boundary + "\r\nContent-Disposition: form-data; name=";
    // Fields go out in key order, language before title, and the file comes last. In the filename
    // the quotes become underscores and the line break is gone, since either could end the header
    // early. The name has no suffix, so the type comes from source.wav.
    EXPECT_TRUE(sent.body
        == part + "\"language\"\r\n\r\nzh\r\n" + part + "\"title\"\r\n\r\n一面\r\n" + part
            + "\"file\"; filename=\"面试 _1_\"\r\nContent-Type: audio/wav\r\n\r\n" + sound.toStdString() + "\r\n--"
            + boundary + "--\r\n");

    // Equal neighbours pass this check; the fraction must merely not go back on its way from 0 to
    // 1.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.first(), 0);
    EXPECT_EQ(progress.last(), 1);
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

TEST(AudioMimeType, FollowsTheNameBeforeThePath)
{
    EXPECT_EQ(audioMimeType("talk.MP3", "/a/b.wav"), "audio/mpeg");
    // A suffix that is not a known audio type gives the default of audio/mp4; the path is
    // consulted just when the name has no suffix.
    EXPECT_EQ(audioMimeType("talk.txt", "/a/b.wav"), "audio/mp4");
    EXPECT_EQ(audioMimeType("talk", "/a/b.AIF"), "audio/aiff");
}

TEST_F(ClientFiles, BytesInMemoryGoOutAsAFormOrAsTheyAre)
{
    // The length keeps the zero byte and what follows it.
    const QByteArray data("a\0b", 3);
    service.replaceAlways("/api/x", Reply::json("{}"));
    await(client->upload<JSONValue>("/api/x", data, "job.jpg", "image/jpeg"));
    const auto file = service.lastRequest().formPart("file").value();
    EXPECT_EQ(std::tie(file.filename, file.contentType, file.content),
        std::tuple("job.jpg", "image/jpeg", data.toStdString()));

    // Here the body is the data itself, with no form around it and a general content type.
    await(client->uploadBytes<JSONValue>("/api/x", data, session.user.id));
    EXPECT_EQ(service.lastRequest().body, data.toStdString());
    EXPECT_EQ(service.lastRequest().header("Content-Type"), "application/octet-stream");
}

TEST_F(ClientFiles, ARecordingThatCannotBeUploadedIsNotSentAndLeavesNothing)
{
    const QString file = fileWith("talk.m4a", "sound");
    // The owner must be the signed-in user, so a recording made under another account is refused.
    EXPECT_THROW(await(upload(file, "someone-else")), AudioImportFailure);
    EXPECT_THAT(failureOf(upload(file + ".gone", session.user.id)).toStdString(), testing::HasSubstr("talk.m4a.gone"));

    ASSERT_TRUE(QFile::resize(file, maximumRecordingBytes + 1));
    EXPECT_EQ(
        appErrorOf(upload(file, session.user.id)), AppError::server(413, "Recording is too large (maximum 100 MB)."));
    // At exactly the limit the upload gets past the size check and fails for its owner instead, so
    // 100 MB need not be sent to show it.
    ASSERT_TRUE(QFile::resize(file, maximumRecordingBytes));
    EXPECT_THROW(await(upload(file, "someone-else")), AudioImportFailure) << "the limit itself is not too large";

    EXPECT_EQ(service.requestCount(), 0u);
    // Polled because the clean-up may finish shortly after the failure is reported.
    ASSERT_EVENTUALLY(temporaryFiles().isEmpty());
}

TEST_F(ClientFiles, AudioInTransitIsPrivateAndGoneWhenCancelled)
{
    service.replaceAlways("/api/x", Reply::bytes("sound", "audio/mp4"));
    // Stops the upload at the service and the download after 2 of its 5 bytes, so that both
    // temporary files exist while they are inspected.
    const auto heldUpload = service.holdNext("POST /api/x"), heldDownload = service.holdNextAfter("GET /api/x", 2);
    Running uploading(upload(fileWith("talk.m4a", "sound"), session.user.id));
    Running downloading(client->downloadAudio("/api/x", destination));
    ASSERT_EVENTUALLY(heldUpload.reached() && heldDownload.reached());
    ASSERT_EQ(temporaryFiles().size(), 2);
    for (const QString &name : temporaryFiles())
        EXPECT_EQ(QFile::permissions(temporaryFolder() + '/' + name), ownerOnly);

    uploading.cancel();
    downloading.cancel();
    // Cancelling must also reach the service, which sees both transfers given up, and not just
    // remove the files.
    ASSERT_EVENTUALLY(heldUpload.abandoned() && heldDownload.abandoned() && temporaryFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(ClientFiles, ADownloadIsPlacedWholeAndReplacesNothing)
{
    const std::string sound(3'000'000, 's');
    // The type matches regardless of case, and its parameter is ignored.
    service.replaceNext("/api/x", Reply::bytes(sound, "Audio/MP4; codecs=mp4a"));
    await(client->downloadAudio("/api/x", destination));
    EXPECT_EQ(QFile::permissions(destination), ownerOnly);

    service.replaceNext("/api/x", Reply::bytes("other", "audio/mp4"));
    EXPECT_THROW(await(client->downloadAudio("/api/x", destination)), Failure);
    // The second download failed because the file exists, and the first one's bytes are untouched.
    EXPECT_TRUE(readFile(destination).toStdString() == sound);
    ASSERT_EVENTUALLY(temporaryFiles().isEmpty());
}

TEST_F(ClientFiles, ADownloadThatIsNotTheUsersWholeAudioLeavesNoFile)
{
    // Another audio type is refused, and so is status 206, although it is a success code, because
    // it stands for part of a file. The text of the 404 reply does not reach the error.
    const std::pair<Reply, AppError> cases[]{
        {Reply::bytes("sound", "audio/mpeg"), AppError::invalidResponse()},
        {Reply::bytes("sou", "audio/mp4", 206), AppError::server(206, "Request failed (HTTP 206).")},
        {Reply::refusal(404, "Unread"), AppError::server(404, "Request failed (HTTP 404).")},
    };
    for (const auto &[reply, failure] : cases) {
        service.replaceNext("/api/x", reply);
        EXPECT_EQ(appErrorOf(client->downloadAudio("/api/x", destination)), failure);
    }

    service.replaceAlways("/api/x", Reply::bytes("sound", "audio/mp4"));
    // The connection ends after 2 of 5 bytes, which must count as a failure and not as a short
    // file.
    service.dropNextAfter("/api/x", 2);
    EXPECT_THROW(await(client->downloadAudio("/api/x", destination)), Failure);

    const auto held = service.holdNextAfter("/api/x", 2);
    Running downloading(client->downloadAudio("/api/x", destination));
    ASSERT_EVENTUALLY(held.reached());
    // Another account signs in while the download is held. The sound belongs to the earlier user,
    // so once released it is discarded and reported as an expired session.
    await(vault->save(sessionOf(service.signIn("another@example.com"))));
    held.release();
    EXPECT_EQ(appErrorOf(downloading), AppError::sessionExpired());

    // Checked once for all the failures above, as none of them may leave a file at the
    // destination.
    EXPECT_FALSE(QFile::exists(destination));
    ASSERT_EVENTUALLY(temporaryFiles().isEmpty());
}
