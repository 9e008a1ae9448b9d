#include "Screens/Recordings/RecordingsModel.h"

#include "Data/RecordingAudioFiles.h"
#include "Data/Requests.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Platform/Settings.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/TestClock.h"
#include "support/WorkspaceFixture.h"

#include <QDir>
#include <QFile>

using standin::Reply;
using namespace std::chrono_literals;

namespace {

// The routes are patterns of method and path, with a star in place of the recording id. They name
// which request to hold, refuse or count.
const std::string listRoute = "GET /api/interview-recordings";
const std::string itemRoute = "GET /api/interview-recordings/*";
const std::string uploadRoute = "POST /api/interview-recordings";
const std::string retryRoute = "POST /api/interview-recordings/*/retry";
const std::string audioRoute = "GET /api/interview-recordings/*/audio";

// The completed status keeps these records out of the in-flight set, so they start no polling by
// themselves. The file name comes from the id, not the title, which lets a search tell the two
// apart.
InterviewRecording made(const QString &id, const QString &title, std::optional<QString> createdAt = {})
{
    return {.id = id, .title = title, .filename = id + u".m4a"_s, .status = u"completed"_s, .createdAt = createdAt};
}

QStringList idsOf(const QList<InterviewRecording> &recordings)
{
    QStringList ids;
    for (const InterviewRecording &recording : recordings)
        ids.append(recording.id);
    return ids;
}

// Members are destroyed in reverse order: the view's hold goes first, then the fixture's reference
// to the model, and the clock, files and dialogs after them. Keep the model below what it works
// with.
struct RecordingsModelTest : testing::Test, WorkspaceFixture {
    // The language is global state, so a test that switched it must not pass the change on to the
    // next one.
    ~RecordingsModelTest() override { interfaceLanguage() = u"en"_s; }

    /// The model as its screen holds it, with its first load done.
    RecordingsModel &open()
    {
        model = std::make_shared<RecordingsModel>(app);
        viewHold = model->holdForView();
        model->appeared();
        // A loading flag that is false does not prove that a load has run, so the wait also asks
        // for a list request to have reached the service.
        EXPECT_TRUE(
            waitUntil([this] { return !model->recordings.loading.value() && !service.requests(listRoute).empty(); }));
        return *model;
    }

    /// A recording on the service, which the stand-in takes through its stages as it is read.
    InterviewRecording uploaded(const QString &title)
    {
        // Goes through the repository rather than the model's import, so the model's messages,
        // tags and selection stay untouched. A user must be signed in, since the owner id is
        // dereferenced.
        return await(app.api.repository.uploadRecording({
            .file = files.write(title + u".m4a"_s, QByteArray(4096, 'a')),
            .title = title,
            .requestID = newUUID(),
            .ownerID = *app.userID.value(),
        }));
    }

    /// Reads it until the service has finished with it.
    InterviewRecording completed(const QString &title)
    {
        // The result is the last single read, so it holds the finished texts that tests compare
        // with what the model shows.
        InterviewRecording recording = uploaded(title);
        while (recording.status != u"completed")
            recording = await(app.api.repository.recording(recording.id));
        return recording;
    }

    // Returns a copy of the entry as it is now, so call it again after each change. It is empty
    // when the list lacks the id; wait for the entry before dereferencing.
    std::optional<InterviewRecording> shown(const QString &id) const
    {
        for (const InterviewRecording &recording : model->recordings.items().value()) {
            if (recording.id == id)
                return recording;
        }
        return std::nullopt;
    }

    // Polls sleep on this clock. A sleeper with a given interval means that poll is waiting, and
    // advancing by the interval wakes it.
    TestClock clock;
    ScratchFolder files;
    FakeFileDialogs dialogs;
    std::shared_ptr<RecordingsModel> model;
    std::shared_ptr<const void> viewHold;
};

} // namespace

TEST(RecordingTagStoreTest, KeepsTrimmedTagsOncePerUserAndReadsTheDefaultForUntaggedRecordings)
{
    RecordingTagStore store{u"u1"_s};
    EXPECT_EQ(store.tags(u"r1"_s), QStringList{u"interview"_s});

    // Trimming comes before the check for duplicates, so " Mock " and "Mock" become one tag.
    // Letter case counts, so "mock" stays beside it, and blank entries are dropped.
    store.setTags({u" Mock "_s, u"Mock"_s, u""_s, u"mock"_s, u"\n"_s}, u"r1"_s);
    EXPECT_EQ(store.tags(u"r1"_s), (QStringList{u"Mock"_s, u"mock"_s}));

    // The toggle starts from the default tag and removes it. That leaves a stored empty list,
    // which differs from having no entry: the default does not come back.
    store.toggle(u"interview"_s, u"r2"_s);
    EXPECT_EQ(store.tags(u"r2"_s), QStringList());
    // A blank tag is ignored. Adding to r3, which has no entry, keeps its default, so it ends with
    // "interview" and "B".
    store.add(u"  "_s, u"r2"_s);
    store.add(u"A"_s, u"r2"_s);
    store.add(u"B"_s, u"r3"_s);
    // Presets come first, then custom tags in the order of the ids passed in. The "mock" on r1 is
    // a preset already and is not repeated.
    EXPECT_EQ(store.allKnownTags({u"r1"_s, u"r2"_s, u"r3"_s}),
        (QStringList{u"interview"_s, u"mock"_s, u"review"_s, u"meeting"_s, u"note"_s, u"Mock"_s, u"A"_s, u"B"_s}));
    EXPECT_EQ(store.allKnownTags({}), RecordingTagStore::presetKeys());

    // Another user, and nobody, have dictionaries of their own.
    RecordingTagStore other{u"u2"_s};
    EXPECT_EQ(other.tags(u"r1"_s), QStringList{u"interview"_s});
    // With no user the key ends in "default", so these tags mix with no signed-in user's.
    RecordingTagStore nobodys{std::nullopt};
    nobodys.add(u"note"_s, u"r1"_s);
    EXPECT_TRUE(settings().contains(u"quorvanta.recordingTags.default"_s));
    EXPECT_EQ(store.tags(u"r1"_s), (QStringList{u"Mock"_s, u"mock"_s}));

    // Removing the entry, unlike emptying its list, brings the default tag back.
    store.removeTags(u"r1"_s);
    EXPECT_EQ(store.tags(u"r1"_s), QStringList{u"interview"_s});
}

TEST(RecordingTagStoreTest, AStoredValueOfAnotherShapeCountsAsEmptyUntilTheNextWrite)
{
    const QString key = RecordingTagStore::storageKey(u"u1"_s);
    // The number under r2 spoils the whole dictionary: even r1, whose own value has the right
    // shape, reads as untagged.
    settings().set(key, JSONValue::Object{{u"r1"_s, JSONValue::Array{u"mock"_s}}, {u"r2"_s, 3}});
    RecordingTagStore store{u"u1"_s};
    EXPECT_EQ(store.tags(u"r1"_s), QStringList{u"interview"_s});

    store.add(u"note"_s, u"r3"_s);
    // The write started from an empty dictionary, so neither old entry survives it. The new one
    // holds the default tag plus the added one.
    EXPECT_EQ(
        settings().value(key), JSONValue(JSONValue::Object{{u"r3"_s, JSONValue::Array{u"interview"_s, u"note"_s}}}));
}

TEST(RecordingTagStoreTest, TwoStoresOfOneUserKeepEachOthersChanges)
{
    // Both stores exist before the first write. Each change must therefore build on what is stored
    // at that moment, not on what a store read when it was made.
    RecordingTagStore first{u"u1"_s}, second{u"u1"_s};
    first.setTags({u"mock"_s}, u"r1"_s);
    second.setTags({u"note"_s}, u"r2"_s);
    // This write follows the other store's, so working from a stale copy would lose the tags of
    // r2.
    first.toggle(u"review"_s, u"r1"_s);

    const RecordingTagStore later{u"u1"_s};
    EXPECT_EQ(later.tags(u"r1"_s), (QStringList{u"mock"_s, u"review"_s}));
    EXPECT_EQ(later.tags(u"r2"_s), QStringList{u"note"_s});
    // Reads see the other store's changes too, without making a new store.
    EXPECT_EQ(second.tags(u"r1"_s), (QStringList{u"mock"_s, u"review"_s}));
}

TEST_F(RecordingsModelTest, FiltersByTagAndSearchesTitlesFileNamesAndTheLabelsOfTheInterfaceLanguage)
{
    open();
    // Filling the store directly gives exact control over dates. Newest comes first, a and d share
    // a time and keep their list order, and the undated c goes last.
    model->recordings.store.items = QList{made(u"a"_s, u"Onsite"_s, u"2024-05-01T10:00:00Z"_s),
        made(u"b"_s, u"Phone screen"_s, u"2024-05-02T09:00:00Z"_s), made(u"c"_s, u"Undated"_s),
        made(u"d"_s, u"Same day"_s, u"2024-05-01T10:00:00Z"_s)};
    // Both toggles start from the default tag: a ends with "interview" and "mock", while c ends
    // with none.
    model->toggleTag(u"mock"_s, u"a"_s);
    model->toggleTag(u"interview"_s, u"c"_s);

    EXPECT_EQ(idsOf(model->filteredRecordings()), (QStringList{u"b"_s, u"a"_s, u"d"_s, u"c"_s}));
    model->recordingSearch = u"   "_s;
    EXPECT_EQ(model->filteredRecordings().size(), 4);

    // The queries hit, in turn, a title, a file name in another letter case, and the tag's English
    // label. The Chinese label finds nothing while the interface is English.
    const std::vector<std::pair<QString, QStringList>> searches{{u"phone"_s, {u"b"_s}}, {u"c.M4A"_s, {u"c"_s}},
        {u"Mock Practice"_s, {u"a"_s}}, {u"mock"_s, {u"a"_s}}, {u"模拟"_s, {}}};
    for (const auto &[query, expected] : searches) {
        model->recordingSearch = query;
        EXPECT_EQ(idsOf(model->filteredRecordings()), expected) << query.toStdString();
    }
    interfaceLanguage() = u"zh"_s;
    model->recordingSearch = u"模拟"_s;
    EXPECT_EQ(idsOf(model->filteredRecordings()), QStringList{u"a"_s});

    model->recordingSearch = QString();
    // Recordings without stored tags count under the default, so b and d match beside a. Only c,
    // whose tag was toggled off, is left out.
    model->toggleTagFilter(u"interview"_s);
    EXPECT_EQ(idsOf(model->filteredRecordings()), (QStringList{u"b"_s, u"a"_s, u"d"_s}));
    EXPECT_EQ(model->count(u"interview"_s), 3);
    // Choosing the active filter again clears it.
    model->toggleTagFilter(u"interview"_s);
    EXPECT_FALSE(model->selectedTagFilter.value());
}

TEST(RecordingsInFlightTest, FollowsTheProcessingAndTheCardsInEitherLetterCase)
{
    // Either status can keep a recording in flight: a completed one still counts while its cards
    // are being extracted. "uploaded" does not count, nor does an empty cards status beside a
    // failed recording.
    const std::vector<std::tuple<QString, std::optional<QString>, bool>> cases{{u"Transcribing"_s, {}, true},
        {u"queued"_s, {}, true}, {u"completed"_s, u"extracting"_s, true}, {u"completed"_s, u"completed"_s, false},
        {u"uploaded"_s, {}, false}, {u"failed"_s, u""_s, false}};
    for (const auto &[status, cards, expected] : cases) {
        const InterviewRecording recording{.status = status, .cardsStatus = cards};
        EXPECT_EQ(RecordingsModel::isInFlight(recording), expected) << status.toStdString();
    }
}

TEST_F(RecordingsModelTest, ALoadKeepsTheTextsThatTheListLeavesOutAndTheTargetUnderWay)
{
    const InterviewRecording done = completed(u"Onsite"_s);
    open();
    // Selecting fetches the single recording, which brings the texts that the list left out.
    model->select(done.id);
    ASSERT_EVENTUALLY(shown(done.id) && shown(done.id)->markdown);

    app.notifyLibraryChanged();
    // Exactly two list requests: one from opening the screen, one from the library notice.
    ASSERT_EVENTUALLY(service.requestCount(listRoute) == 2 && !model->recordings.loading.value());
    EXPECT_EQ(shown(done.id)->markdown, done.markdown);
    EXPECT_TRUE(shown(done.id)->transcript);
    EXPECT_EQ(model->selectedRecordingID.value(), done.id);

    // A recording that the list lacks stays only while it is the target being fetched.
    const auto held = service.holdNext(itemRoute);
    // The service knows no such recording, so neither the list nor the item fetch can supply it.
    model->recordings.store.items = QList{made(u"elsewhere"_s, u"Elsewhere"_s)};
    app.openInterviewRecording(u"elsewhere"_s);
    ASSERT_EVENTUALLY(held.reached());
    // The list reloads while the item fetch is still held. Dropping the entry here would lose the
    // selection before the service has answered.
    await(model->loadAll());
    EXPECT_TRUE(shown(u"elsewhere"_s));
    EXPECT_EQ(model->selectedRecordingID.value(), u"elsewhere"_s);
    held.release();
    // The failed fetch clears the pending target but leaves the entry in place. The next list load
    // removes it, along with the selection.
    ASSERT_EVENTUALLY(!model->pendingTargetRecordingID.value());
    EXPECT_EQ(model->errorMessage.value(), "Not found.");
    await(model->loadAll());
    EXPECT_FALSE(shown(u"elsewhere"_s));
    EXPECT_FALSE(model->selectedRecordingID.value());
}

TEST_F(RecordingsModelTest, OfTwoQuickRequestsTheNewerStaysSelectedAndMissingOnesAreInserted)
{
    const InterviewRecording first = uploaded(u"First"_s), second = uploaded(u"Second"_s);
    open();
    // An empty list forces both requests to fetch their recording instead of finding it already
    // loaded.
    model->recordings.store.items = QList<InterviewRecording>();
    const auto slow = service.holdNext(itemRoute);
    app.openInterviewRecording(first.id);
    ASSERT_EVENTUALLY(slow.reached());
    app.openInterviewRecording(second.id);
    ASSERT_EVENTUALLY(shown(second.id));
    // The first reply now arrives after the second. Its recording is still inserted, but it must
    // not take the selection back.
    slow.release();
    ASSERT_EVENTUALLY(shown(first.id));
    EXPECT_EQ(model->selectedRecordingID.value(), second.id);
    // The model clears the app's requests once it has taken them, so the same request is not acted
    // on twice.
    EXPECT_FALSE(app.interviewsTargetRecordingID.value());
    EXPECT_FALSE(app.interviewsOpenRecordingsTab.value());

    // Opening the tab without naming a recording leaves the selection as it was.
    app.openInterviewRecordings();
    EXPECT_FALSE(app.interviewsOpenRecordingsTab.value());
    EXPECT_EQ(model->selectedRecordingID.value(), second.id);
}

TEST_F(RecordingsModelTest, TheSelectionIsPolledWhileInFlightAgainAfterRetryAndNotWhileHidden)
{
    const InterviewRecording recording = uploaded(u"Onsite"_s);
    open();
    model->select(recording.id);
    ASSERT_EVENTUALLY(clock.hasSleeper(RecordingPolls::selectionInterval));
    // Every read moves the stand-in's recording on a stage, so polling alone brings it to its end.
    for (int turn = 0; turn < 10 && RecordingsModel::isInFlight(*shown(recording.id)); ++turn) {
        ASSERT_EVENTUALLY(clock.hasSleeper(RecordingPolls::selectionInterval));
        // The count is taken before the clock moves, so the wait below sees a read caused by this
        // very step.
        const std::size_t reads = service.requestCount(itemRoute);
        clock.advance(RecordingPolls::selectionInterval);
        ASSERT_EVENTUALLY(service.requestCount(itemRoute) > reads);
        // After a read either the next sleep has begun or the recording has finished. Waiting for
        // one of them keeps the next turn from advancing a clock that nobody sleeps on.
        ASSERT_EVENTUALLY(
            clock.hasSleeper(RecordingPolls::selectionInterval) || !RecordingsModel::isInFlight(*shown(recording.id)));
    }
    ASSERT_EVENTUALLY(shown(recording.id)->status == u"completed" && shown(recording.id)->markdown);
    EXPECT_FALSE(clock.hasSleeper(RecordingPolls::selectionInterval));

    // Polling had ended with the recording, so the return to "queued" has to start it anew.
    model->retry(*shown(recording.id));
    ASSERT_EVENTUALLY(!model->busy.value());
    EXPECT_EQ(shown(recording.id)->status, u"queued");
    ASSERT_EVENTUALLY(clock.hasSleeper(RecordingPolls::selectionInterval));

    // Checked without waiting: hiding must cancel both polls before the call returns, and showing
    // again must resume the selection's poll just as directly.
    model->disappeared();
    EXPECT_FALSE(clock.hasSleeper(RecordingPolls::selectionInterval));
    EXPECT_FALSE(clock.hasSleeper(RecordingPolls::listInterval));
    model->appeared();
    EXPECT_TRUE(clock.hasSleeper(RecordingPolls::selectionInterval));
}

TEST_F(RecordingsModelTest, TheListPollKeepsTheOpenRecordingsTextsAndStopsOnceNothingIsInFlight)
{
    const InterviewRecording done = completed(u"Done"_s);
    // One recording in flight is enough to keep the list poll running, although the selected one
    // is finished.
    const InterviewRecording busy = uploaded(u"Busy"_s);
    open();
    model->select(done.id);
    ASSERT_EVENTUALLY(shown(done.id)->markdown);
    ASSERT_TRUE(clock.hasSleeper(RecordingPolls::listInterval));
    // A poll that fails says nothing, and the next one tries again.
    service.replaceNext(listRoute, Reply::refusal(503, "Busy"));
    const std::size_t before = service.requestCount(listRoute);
    clock.advance(RecordingPolls::listInterval);
    ASSERT_EVENTUALLY(service.requestCount(listRoute) > before && clock.hasSleeper(RecordingPolls::listInterval));
    // The refusal was answered to a poll, not to something the user did, so both messages stay
    // empty. The new sleeper shows that the poll goes on.
    EXPECT_EQ(model->recordings.error.value(), "");
    EXPECT_EQ(model->errorMessage.value(), "");
    EXPECT_EQ(shown(done.id)->markdown, done.markdown);
    for (int turn = 0; turn < 10 && model->hasInFlightRecordings(); ++turn) {
        ASSERT_EVENTUALLY(clock.hasSleeper(RecordingPolls::listInterval));
        const std::size_t lists = service.requestCount(listRoute);
        clock.advance(RecordingPolls::listInterval);
        ASSERT_EVENTUALLY(service.requestCount(listRoute) > lists);
        ASSERT_EVENTUALLY(clock.hasSleeper(RecordingPolls::listInterval) || !model->hasInFlightRecordings());
        EXPECT_EQ(shown(done.id)->markdown, done.markdown);
    }
    EXPECT_FALSE(model->hasInFlightRecordings());
    // This recording was not selected, so its final status reached the model through the list.
    EXPECT_EQ(shown(busy.id)->status, u"completed");
    EXPECT_FALSE(clock.hasSleeper(RecordingPolls::listInterval));
}

TEST_F(RecordingsModelTest, WhenTheListTellsOfTheEndTheOpenRecordingsTextsAreFetched)
{
    const InterviewRecording done = completed(u"Done"_s);
    open();
    // Changes the model's copy alone; the service still has the recording as completed.
    model->recordings.store.patch(done.id, [](InterviewRecording &recording) { recording.status = u"summarizing"_s; });
    // Sets the value directly instead of calling select(). The model follows the value itself, so
    // the poll is already asleep on the next line.
    model->selectedRecordingID = done.id;
    ASSERT_TRUE(clock.hasSleeper(RecordingPolls::selectionInterval));

    // The clock does not move in this test, so the selection poll cannot be what brings the texts.
    // The list reports the end without them, and the model must then fetch the recording.
    await(model->loadAll());
    ASSERT_EVENTUALLY(shown(done.id)->markdown == done.markdown);
    EXPECT_TRUE(shown(done.id)->transcript);
    EXPECT_FALSE(clock.hasSleeper(RecordingPolls::selectionInterval));
}

TEST_F(RecordingsModelTest, AnImportIsStagedUploadedTaggedWithTheFilterAndListedOnce)
{
    open();
    model->toggleTagFilter(u"meeting"_s);
    model->imports.importJobID = u"job-1"_s;
    // The list may bring the new recording before the upload's own reply does.
    const auto reply = service.holdNext(uploadRoute);
    dialogs.answers = {{files.write(u"Interview notes.final.M4A"_s, QByteArray(20000, 'x'))}};
    model->imports.importRecordingFile();
    ASSERT_EVENTUALLY(reply.reached());
    EXPECT_TRUE(model->imports.uploading.value());
    EXPECT_TRUE(model->imports.importTitle()().startsWith(u"Uploading "_s));
    // The new recording may now be listed while its upload still waits for a reply. The later
    // reply has to update that entry rather than add a second one, hence the list of one below.
    await(model->loadAll());
    reply.release();
    ASSERT_EVENTUALLY(!model->imports.uploading.value());

    const standin::Request sent = service.lastRequest(uploadRoute);
    // Only the last extension is cut, so "notes.final.M4A" keeps its "final" in the title. The
    // file part keeps the full name.
    EXPECT_EQ(sent.formPart("title")->content, "Interview notes.final");
    EXPECT_EQ(sent.formPart("job_id")->content, "job-1");
    EXPECT_EQ(sent.formPart("file")->filename, "Interview notes.final.M4A");
    EXPECT_FALSE(sent.formPart("channel_mode"));
    ASSERT_EQ(model->recordings.items().value().size(), 1);
    const InterviewRecording created = model->recordings.items().value().first();
    EXPECT_EQ(model->selectedRecordingID.value(), created.id);
    // The active filter's tag replaces the default one, so the new recording shows under the
    // filter in use.
    EXPECT_EQ(model->tagStore.tags(created.id), QStringList{u"meeting"_s});
    EXPECT_EQ(model->infoMessage.value(), "Recording uploaded and queued for transcription.");
    EXPECT_EQ(model->imports.importTitle()(), "Import Audio");
    EXPECT_TRUE(QFile::exists(files.path(u"Interview notes.final.M4A"_s)));
    // The upload works from a staged copy: the user's file must remain and the copy must go. The
    // wait allows the clean-up to finish after the uploading flag has dropped.
    const QDir staging(temporaryFolder() + u"/quorvanta-audio-import"_s);
    ASSERT_EVENTUALLY(staging.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(RecordingsModelTest, ADropTakesTheFirstAudioFileAndAFailedUploadLeavesTheListAlone)
{
    open();
    // With no audio file in the drop, the model refuses at once and sends nothing.
    model->imports.importDropped({files.write(u"notes.txt"_s)});
    EXPECT_EQ(model->errorMessage.value(), "Please drop an audio file (M4A, MP3, WAV, AAC, OGG, WEBM, etc.).");
    EXPECT_EQ(service.requestCount(uploadRoute), 0);

    service.replaceNext(uploadRoute, Reply::refusal(503, "Storage is down"));
    // The text file is skipped and a.mp3 is sent; b.wav is not, as one drop imports one file. The
    // earlier message is cleared when the import starts.
    model->imports.importDropped({files.write(u"notes.txt"_s), files.write(u"a.mp3"_s), files.write(u"b.wav"_s)});
    EXPECT_EQ(model->errorMessage.value(), "");
    ASSERT_EVENTUALLY(!model->imports.uploading.value());
    EXPECT_EQ(model->errorMessage.value(), "Storage is down");
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("file")->filename, "a.mp3");
    EXPECT_TRUE(model->recordings.items().value().isEmpty());

    // An empty file fails before the upload: the message changes, yet the request count stays at
    // one.
    model->imports.importDropped({files.write(u"empty.m4a"_s, {})});
    ASSERT_EVENTUALLY(!model->imports.uploading.value());
    EXPECT_NE(model->errorMessage.value(), "Storage is down");
    EXPECT_EQ(service.requestCount(uploadRoute), 1);
}

TEST_F(RecordingsModelTest, ChoosingAnotherRecordingStopsThePlayer)
{
    const InterviewRecording first = uploaded(u"First"_s), second = uploaded(u"Second"_s);
    open();
    model->select(first.id);
    // Holding the download keeps the player in its loading state for the switch that follows.
    const auto download = service.holdNext(audioRoute);
    model->player.toggle(first.id, app.api.repository);
    ASSERT_EVENTUALLY(download.reached());
    EXPECT_TRUE(model->player.loading.value());

    // The flag falls within the call itself, while the service notices the dropped request a
    // little later.
    app.openInterviewRecording(second.id);
    EXPECT_FALSE(model->player.loading.value());
    ASSERT_EVENTUALLY(download.abandoned());
}

TEST_F(RecordingsModelTest, DeletingTakesTheCacheAndTagsAlongAndAFailureKeepsEverything)
{
    const InterviewRecording recording = uploaded(u"Onsite"_s);
    open();
    model->select(recording.id);
    model->toggleTag(u"note"_s, recording.id);
    const QString cache = DesktopAudioPlayer::cacheFileURL(recording.id);
    // Writes the cached audio by hand, so deletion has something to remove without playing
    // anything first.
    writeFile(cache, "audio");

    service.replaceNext("DELETE /api/interview-recordings/*", Reply::refusal(500, "Try later."));
    model->requestDeletion(*shown(recording.id));
    model->deletePendingRecording();
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Try later.");
    EXPECT_TRUE(shown(recording.id));
    EXPECT_EQ(model->selectedRecordingID.value(), recording.id);

    // The failed attempt used up its pending entry, so deletion has to be requested again.
    model->requestDeletion(*shown(recording.id));
    model->deletePendingRecording();
    // The pending entry is cleared before the service replies, while the recording leaves the list
    // only after success.
    EXPECT_FALSE(model->recordingPendingDelete.value());
    ASSERT_EVENTUALLY(!shown(recording.id));
    EXPECT_FALSE(model->selectedRecordingID.value());
    EXPECT_FALSE(QFile::exists(cache));
    // Looks into the dictionary itself, because tags() would answer with the default whether or
    // not an entry remained.
    EXPECT_FALSE(model->tagStore.tagsByRecordingID.value().contains(recording.id));
}

TEST_F(RecordingsModelTest, ExportsSayWhatHappenedAndNothingWhenCancelled)
{
    const InterviewRecording recording = completed(u"Round 2/3: onsite"_s);
    open();
    // No answer is queued for the dialog, which stands for a cancelled choice: neither message may
    // appear.
    model->exportOriginalAudio(recording);
    ASSERT_EVENTUALLY(!model->busy.value() && !dialogs.requests.isEmpty());
    // In an audio name both the slash and the colon become hyphens.
    EXPECT_EQ(dialogs.requests.last().suggestedName, "Round 2-3- onsite.m4a");
    EXPECT_EQ(model->infoMessage.value()() + model->errorMessage.value()(), "");

    const QString target = files.path(u"out.m4a"_s);
    dialogs.answers = {{target}};
    model->exportOriginalAudio(recording);
    ASSERT_EVENTUALLY(model->infoMessage.value() == "Original audio exported.");
    EXPECT_EQ(readFile(target), readFile(DesktopAudioPlayer::cacheFileURL(recording.id)));
    // The cancelled export and this one share a single download, the later copy coming from the
    // cache.
    EXPECT_EQ(service.requestCount(audioRoute), 1);

    // The parent folder does not exist, so writing fails and an error must show. The suggested
    // notes name replaces the slash but keeps the colon.
    dialogs.answers = {{files.path(u"missing/folder/notes.md"_s)}};
    model->exportNotes(recording);
    ASSERT_EVENTUALLY(!model->errorMessage.value().isEmpty());
    EXPECT_EQ(dialogs.requests.last().suggestedName, "Round 2-3: onsite.md");

    // An empty title falls back to "recording", while a title of spaces is kept untrimmed.
    const std::vector<std::pair<QString, QString>> names{{u""_s, u"recording.m4a"_s}, {u"  "_s, u"  .m4a"_s}};
    for (const auto &[title, expected] : names)
        EXPECT_EQ(RecordingsModel::suggestedAudioName(title), expected);
}

TEST_F(RecordingsModelTest, SpeakerRolesOpenFromTheRecordingSwapAndStayOpenOnFailure)
{
    const InterviewRecording recording = completed(u"Onsite"_s);
    open();
    InterviewRecording onlySecond = recording;
    // Speaker 1 has no stored role and falls back to "interviewer", so both fields start equal.
    onlySecond.speakerRoles = QMap<QString, QString>{{u"2"_s, u"interviewer"_s}};
    model->openSpeakerRoles(onlySecond);
    EXPECT_TRUE(model->showSpeakerPopover.value());
    EXPECT_EQ(model->speakerRole1.value() + u'/' + model->speakerRole2.value(), "interviewer/interviewer");
    // The swap turns interviewer/candidate into candidate/interviewer, which is what gets saved.
    model->speakerRole2 = u"candidate"_s;
    model->swapSpeakerRoles();

    service.replaceNext("PATCH /api/interview-recordings/*/speakers", Reply::refusal(500, "Try later."));
    model->saveSpeakerRoles(recording);
    ASSERT_EVENTUALLY(!model->busy.value());
    EXPECT_EQ(model->errorMessage.value(), "Try later.");
    EXPECT_TRUE(model->showSpeakerPopover.value());

    // The same call works again because the failure kept the popover and the chosen roles. The
    // roles come from the model's fields, not from the recording passed in.
    model->saveSpeakerRoles(recording);
    ASSERT_EVENTUALLY(!model->showSpeakerPopover.value());
    EXPECT_EQ(model->infoMessage.value(), "Speaker roles updated and synced.");
    EXPECT_EQ(shown(recording.id)->speakerRoles->value(u"1"_s), u"candidate");
    // The transcript shown must carry the new role names as well, so updating the role map alone
    // would not be enough.
    EXPECT_TRUE(shown(recording.id)->transcript->startsWith(u"Candidate"_s))
        << shown(recording.id)->transcript->toStdString();
}
