/*
 * Checks JobsModel and its page: the filtered list, the detail of the selected job, and the
 * actions that change a job. Jobs live in the signed-in user's store, while the detail belongs to
 * the current selection, so many tests change the selection while a reply is held back and then
 * check where the reply lands. Jobs and capabilities are created on the service before the model
 * loads them. Held or replaced replies are set up before the action that requests them.
 */
#include "Screens/Jobs/JobsModel.h"

#include "Design/Engine/Element.h"
#include "JobsFixture.h"
#include "Screens/Jobs/JobsScreen.h"
#include "support/Views.h"

using standin::event;
using standin::Reply;

namespace {

struct JobsModelTest : testing::Test, JobsFixture {
    std::shared_ptr<JobsModel> loadedModel()
    {
        auto model = std::make_shared<JobsModel>(app);
        // The lists' replies first, then the rest of the reload, which asks again for the detail of a job selected.
        EXPECT_TRUE(waitUntil([&] {
            return !model->jobList.loading.value() && !model->resumes.loading.value() && !model->isReloading();
        }));
        return model;
    }

    /// Selects the job and waits for its detail.
    void selectQuietly(JobsModel &model, const Job &job)
    {
        model.select(job.id);
        // This wait ends only for a job with capabilities, so generateFor() has to come first.
        ASSERT_EVENTUALLY(!model.detail.value().capabilities.isEmpty());
    }

    // Creates the capabilities on the service without telling the model, which sees them only when
    // it next loads the job's detail.
    void generateFor(const Job &job)
    {
        service.call(service.account, "POST", "/api/jobs/" + job.id.toStdString() + "/capabilities", "{}");
    }

    // Keeps the order of the jobs, so comparing the result checks the order as well.
    static QStringList titles(const QList<Job> &jobs)
    {
        QStringList shown;
        for (const Job &job : jobs)
            shown.append(job.title);
        return shown;
    }

    // The words are encoded as a JSON string, so line breaks in them are escaped and cannot break
    // up the event.
    static std::string piece(const std::string &words)
    {
        return event("content", json::encode(QString::fromStdString(words)).toStdString());
    }
};

TEST_F(JobsModelTest, TheListFiltersByExactStatusAndSearchesAsTyped)
{
    // The list shows the latest job first, so the results expected below run against the order of
    // creation.
    addJob("Backend Engineer", "Acme", "applied", R"("Seattle")");
    addJob("Data Engineer", "Globex", "Applied");
    addJob("Designer", "Initech", "tracking", R"("")");
    const auto model = loadedModel();
    struct Case {
        QString filter, search;
        QStringList shown;
    };
    // The search ignores case and looks for the typed text as one piece in the joined fields.
    // "Data Engineer Globex" therefore contains "data engineer globex" but not "globex engineer",
    // although both words occur.
    const Case cases[] = {
        {"all", "", {"Designer", "Data Engineer", "Backend Engineer"}},
        {"applied", "", {"Backend Engineer"}}, // the filter compares exactly
        {"all", "seattle", {"Backend Engineer"}},
        {"all", "globex engineer", {}},
        {"all", "data engineer globex", {"Data Engineer"}},
        {"all", " ", {"Designer", "Data Engineer", "Backend Engineer"}}, // not trimmed: the joined text has spaces
        {"rejected", "", {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE((test.filter + u'|' + test.search).toStdString());
        model->statusFilter = test.filter;
        model->searchText = test.search;
        EXPECT_EQ(titles(model->filteredJobs()), test.shown);
        EXPECT_EQ(model->showsAnyJob(), !test.shown.isEmpty());
    }
}

TEST_F(JobsModelTest, ASaveBegunForAUserEndsWhenTheyLeave)
{
    const Job job = addJob("Backend Engineer", "Acme");
    const auto model = loadedModel();
    // Holds the reply to the save, so that the user leaves while it is still under way.
    const standin::HeldReply save = service.holdNext("/api/jobs/" + job.id.toStdString());
    model->updateStatus(*app.user().jobs.find(job.id), "interviewing");
    ASSERT_EVENTUALLY(save.reached());

    // Keeps the scope alive past the logout, so that its end and its emptied list can still be
    // examined.
    const std::shared_ptr<UserScope> leaving = app.userScope();
    app.logout();
    ASSERT_EVENTUALLY(save.abandoned());
    EXPECT_TRUE(leaving->hasEnded());
    EXPECT_TRUE(leaving->jobs.items.value().isEmpty());
}

TEST_F(JobsModelTest, AJobIsNeverSelectedForTheUserAndAMissingOneIsDeselected)
{
    const Job job = addJob("Backend Engineer", "Acme");
    generateFor(job);
    const auto model = loadedModel();
    // Loading a list that has a job in it must not select that job by itself.
    EXPECT_FALSE(model->selectedJobID.value());
    selectQuietly(*model, job);

    // Deleted behind the model's back, so only the reload can discover that the selected job is
    // gone.
    service.call(service.account, "DELETE", "/api/jobs/" + job.id.toStdString());
    model->reload();
    ASSERT_EVENTUALLY(app.user().jobs.items.value().isEmpty() && !model->selectedJobID.value());
    EXPECT_TRUE(model->detail.value().capabilities.isEmpty());
}

TEST_F(JobsModelTest, OnlyTheSelectedJobsDetailIsShownAndTheOldOneGoesAtOnce)
{
    const Job first = addJob("Backend Engineer", "Acme"), second = addJob("Data Engineer", "Globex");
    generateFor(first);
    const auto model = loadedModel();
    selectQuietly(*model, first);
    const QList<JobCapability> firstCapabilities = model->detail.value().capabilities;

    // A reload of the same job keeps what it shows while the new lists are on their way.
    const auto again = service.holdNext("GET /api/jobs/*/capabilities");
    // The capabilities are held, so the check below runs while the reload is unfinished and the
    // old list has to be still there.
    model->reload();
    ASSERT_EVENTUALLY(again.reached());
    EXPECT_EQ(model->detail.value().capabilities, firstCapabilities);
    again.release();

    // Another job's selection empties the lists at once, and the first job's load is dropped.
    const auto late = service.holdNext("GET /api/jobs/*/related");
    model->reload();
    ASSERT_EVENTUALLY(late.reached());
    model->select(second.id);
    // Checked without a wait: select() itself has to empty the lists, or the first job's
    // capabilities would stand under the second job for a while.
    EXPECT_TRUE(model->detail.value().capabilities.isEmpty());
    ASSERT_EVENTUALLY(!model->detail.value().relatedJobs.isEmpty() && late.abandoned());
    EXPECT_TRUE(model->detail.value().capabilities.isEmpty()); // the second job has none
}

TEST_F(JobsModelTest, TheJobsRecordingsAreKeptAndAFailedRequestEmptiesOnlyItsOwnList)
{
    const Job job = addJob("Backend Engineer", "Acme");
    generateFor(job);
    const auto model = loadedModel();
    // One recording belongs to this job, one to another job and one to none. Only r1 may remain
    // after the model has filtered them by job.
    const std::string recordings = R"([{"id": "r1", "title": "Round 1", "filename": "a.m4a", "job_id": ")"
        + job.id.toStdString() + R"(", "status": "completed", "file_size": 1, "language": "en", "progress": 100},
        {"id": "r2", "title": "Other", "filename": "b.m4a", "job_id": "elsewhere", "status": "completed",
        "file_size": 1, "language": "en", "progress": 100}, {"id": "r3", "title": "None", "filename": "c.m4a", "status": "completed",
        "file_size": 1, "language": "en", "progress": 100}])";
    service.replaceNext("GET /api/interview-recordings", Reply::json(recordings));
    selectQuietly(*model, job);
    ASSERT_EQ(model->detail.value().jobRecordings.size(), 1);
    EXPECT_EQ(model->detail.value().jobRecordings.first().id, "r1");

    // Deselecting empties the detail, so the next selection loads it anew and the helper waits for
    // new capabilities, not the old ones.
    model->select(std::nullopt);
    service.replaceNext("GET /api/interview-recordings", Reply::refusal(500, "Recordings are down"));
    selectQuietly(*model, job);
    // The three requests of the detail fail separately: the related jobs still arrive, the
    // recordings stay empty, and no error is shown.
    EXPECT_FALSE(model->detail.value().relatedJobs.isEmpty());
    EXPECT_TRUE(model->detail.value().jobRecordings.isEmpty());
    EXPECT_TRUE(model->errorMessage.value().isEmpty());
}

TEST_F(JobsModelTest, RepliesAboutCapabilitiesLandOnlyWhileTheirJobIsSelected)
{
    const Job first = addJob("Backend Engineer", "Acme"), second = addJob("Data Engineer", "Globex");
    generateFor(second);
    const auto model = loadedModel();
    selectQuietly(*model, second);
    const QList<JobCapability> secondCapabilities = model->detail.value().capabilities;
    model->select(first.id);
    // One request came from each of the two selections. Waiting for the second makes sure that the
    // first job's detail is being loaded before the generation begins.
    ASSERT_EVENTUALLY(service.requestCount("GET /api/jobs/*/related") == 2);

    const auto generation = service.holdNext("POST /api/jobs/*/capabilities");
    model->generateCapabilities(*model->selectedJob());
    ASSERT_EVENTUALLY(generation.reached());
    EXPECT_TRUE(model->busyAction.value());
    // The selection changes while the generation for the first job is unanswered, so its reply
    // arrives with the wrong job on show.
    model->select(second.id);
    ASSERT_EVENTUALLY(model->detail.value().capabilities == secondCapabilities);
    generation.release();
    ASSERT_EVENTUALLY(!model->busyAction.value());
    // The action is over, yet the first job's new capabilities must not have replaced those of the
    // second.
    EXPECT_EQ(model->detail.value().capabilities, secondCapabilities);

    // A tick for the first job that fails is still reported, whatever is selected by then.
    service.replaceNext("PATCH /api/jobs/*/capabilities/*", Reply::refusal(500, "Tick failed"));
    // The job is passed in explicitly and is not the selected one. Its failure is reported, but
    // the list on show stays as it is.
    model->toggleCapability(first, secondCapabilities.first());
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Tick failed");
    EXPECT_EQ(model->detail.value().capabilities, secondCapabilities);
}

TEST_F(JobsModelTest, ATickShowsOnlyAfterTheReply)
{
    const Job job = addJob("Backend Engineer", "Acme");
    generateFor(job);
    const auto model = loadedModel();
    selectQuietly(*model, job);
    const JobCapability capability = model->detail.value().capabilities.first();
    ASSERT_FALSE(capability.checked);

    // Holding the reply gives a moment in which the request is sent but not answered.
    const auto tick = service.holdNext("PATCH /api/jobs/*/capabilities/*");
    model->toggleCapability(job, capability);
    ASSERT_EVENTUALLY(tick.reached());
    // The tick must not show in advance, although the request already carries the new value. A
    // refusal then leaves nothing to undo.
    EXPECT_FALSE(model->detail.value().capabilities.first().checked);
    EXPECT_THAT(service.lastRequest("PATCH /api/jobs/*/capabilities/*").body, testing::HasSubstr("true"));
    tick.release();
    ASSERT_EVENTUALLY(model->detail.value().capabilities.first().checked);
}

TEST_F(JobsModelTest, ScoresLandOnTheScoredJobWhicheverIsSelected)
{
    const Job first = addJob("Backend Engineer", "Acme"), second = addJob("Data Engineer", "Globex");
    const auto model = loadedModel();
    model->select(first.id);
    const auto scoring = service.holdNext("POST /api/jobs/*/score");
    model->runScore(first);
    ASSERT_EVENTUALLY(scoring.reached());
    // Selecting another job before the reply shows whether the score goes by the job it was asked
    // for or by the selection.
    model->select(second.id);
    scoring.release();
    ASSERT_EVENTUALLY(!model->busyAction.value());
    // Ends the test here if there are no scores, since the next line reads through them.
    ASSERT_TRUE(app.user().jobs.find(first.id)->scores);
    EXPECT_TRUE(app.user().jobs.find(first.id)->scores->total.has_value());
    EXPECT_FALSE(app.user().jobs.find(second.id)->scores);
}

TEST_F(JobsModelTest, AStatusSaveReplacesTheJobOrReportsWhyNot)
{
    const Job job = addJob("Backend Engineer", "Acme");
    const auto model = loadedModel();
    model->updateStatus(job, "interviewing");
    ASSERT_EVENTUALLY(app.user().jobs.find(job.id)->status == "interviewing");
    const std::string sent = service.lastRequest("PUT /api/jobs/*").body;
    // A job code that is not set is sent as null and not left out of the request.
    EXPECT_THAT(sent, testing::HasSubstr(R"("job_code":null)"));

    service.replaceNext("PUT /api/jobs/*", Reply::refusal(500, "Saving failed"));
    // Takes the job from the store, because the local copy still has the status from before the
    // first save.
    model->updateStatus(*app.user().jobs.find(job.id), "offered");
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Saving failed");
    // After the refusal the job keeps the last status that was saved, not the one that was asked
    // for.
    EXPECT_EQ(app.user().jobs.find(job.id)->status, "interviewing");
}

TEST_F(JobsModelTest, TheDetailShowsTheStatusAndTheScoreThatTheJobHas)
{
    // Collected from the market: a status of none of the six.
    addJob("Ledger Lead", "Tidewell", "saved");
    const auto model = loadedModel();
    WindowDriver window(jobsPage(model.get()).owning(model->holdForView()), {1180, 760});
    window.click("Ledger Lead");
    // Collects the visible texts inside one control. Searching the whole window would not do, as
    // "saved" could then be found outside the status control.
    const auto wordsOn = [](const QWidget &control) {
        QStringList words;
        for (const auto *element : control.findChildren<const ui::Element *>()) {
            if (element->isVisible() && !element->shownText().isEmpty())
                words.append(element->shownText());
        }
        return words;
    };
    ASSERT_EVENTUALLY(wordsOn(window.get("Status")).contains("saved"));

    // A reply with a total but no items still counts as a score, and the total is shown with one
    // decimal place.
    service.replaceNext("POST /api/jobs/*/score", Reply::json(R"({"items": {}, "total": 77})"));
    window.click("Run AI Score");
    ASSERT_EVENTUALLY(window.shows("77.0 / 100"));
    EXPECT_FALSE(window.shows("Not scored yet"));
    window.screenshot("job-scored-without-items");
}

TEST_F(JobsModelTest, AStudyGuideFinishesForItsJobWhileAnotherIsShown)
{
    const Job first = addJob("Backend Engineer", "Acme"), second = addJob("Data Engineer", "Globex");
    const auto model = loadedModel();
    model->select(first.id);
    // A streamed reply is sent piece by piece, so the test can look at the draft between two
    // pieces.
    const auto stream = service.streamNext("POST /api/jobs/*/learning");
    model->startLearningStream(first);
    ASSERT_EVENTUALLY(stream.reached());
    // Only the first event may add text: the second is of another kind, and the third carries a
    // number where a string is expected. The draft therefore stays "## Prepare".
    stream.send(piece("## Prepare") + event("tick", "{}") + event("content", "42"));
    ASSERT_EVENTUALLY(model->shownLearning(first) == "## Prepare");
    EXPECT_TRUE(model->isStreamingLearning(first.id));

    // Changing the selection must not stop the stream, nor may its draft appear under the other
    // job.
    model->select(second.id);
    EXPECT_FALSE(model->isStreamingLearning(second.id));
    EXPECT_EQ(model->shownLearning(*app.user().jobs.find(second.id)), QString());
    // The pieces are joined as they come, with nothing put between them, and the whole text is
    // stored with the first job once the stream is done.
    stream.send(piece("\n\nKnow the ledger.") + event("done"));
    ASSERT_EVENTUALLY(!model->streamingLearning.value());
    EXPECT_EQ(app.user().jobs.find(first.id)->learningContent, "## Prepare\n\nKnow the ledger.");
}

TEST_F(JobsModelTest, AStreamThatIsReplacedStoresNothingAndLeavesTheNewOneStreaming)
{
    const Job first = addJob("Backend Engineer", "Acme"), second = addJob("Data Engineer", "Globex");
    const auto model = loadedModel();
    const auto firstStream = service.streamNext("POST /api/jobs/*/learning");
    model->startLearningStream(first);
    ASSERT_EVENTUALLY(firstStream.reached());
    firstStream.send(piece("Old guide"));
    // The draft has text before the replacement, so the empty draft checked below shows that it
    // was cleared.
    ASSERT_EVENTUALLY(model->learningDraft.value() == "Old guide");

    const auto secondStream = service.streamNext("POST /api/jobs/*/learning");
    model->startLearningStream(second);
    // The new stream has to start and the old one has to be given up; two at once would write into
    // the same draft.
    ASSERT_EVENTUALLY(secondStream.reached() && firstStream.abandoned());
    EXPECT_TRUE(model->isStreamingLearning(second.id));
    EXPECT_EQ(model->learningDraft.value(), QString());
    // The text of a stream that was cut off is not kept with its job.
    EXPECT_FALSE(app.user().jobs.find(first.id)->learningContent);

    // A failure keeps what came and reports it.
    secondStream.send(piece("Half") + event("error", R"("The writer stopped")"));
    secondStream.release();
    ASSERT_EVENTUALLY(!model->streamingLearning.value());
    // The unfinished text stays in the draft, where it can still be read, but is not stored as the
    // job's guide.
    EXPECT_EQ(model->learningDraft.value(), "Half");
    EXPECT_EQ(model->errorMessage.value(), "The writer stopped");
    EXPECT_FALSE(app.user().jobs.find(second.id)->learningContent);
}

TEST_F(JobsModelTest, AnEditorSaveGoesFirstAndIsSelectedAndADeleteDeselects)
{
    const Job kept = addJob("Backend Engineer", "Acme"), other = addJob("Data Engineer", "Globex");
    const auto model = loadedModel();
    const qint64 revision = app.libraryRevision;
    // A job with an id that the list does not know stands for one newly created in the editor.
    Job created = kept;
    created.id = "new-job";
    created.title = "Designer";
    // An unknown job is put in front of the others and selected, and the library revision rises.
    model->noteSaved(created);
    EXPECT_EQ(titles(app.user().jobs.items), (QStringList{"Designer", "Data Engineer", "Backend Engineer"}));
    EXPECT_EQ(model->selectedJobID.value(), "new-job");
    EXPECT_GT(app.libraryRevision, revision);

    Job renamed = kept;
    renamed.title = "Staff Engineer";
    // This id is already in the list, so the job is replaced where it stands: it remains third and
    // does not move to the front.
    model->noteSaved(renamed);
    EXPECT_EQ(titles(app.user().jobs.items), (QStringList{"Designer", "Data Engineer", "Staff Engineer"}));

    // deletePendingJob() takes no argument, so the job to delete has to be set here first.
    model->jobPendingDelete = other;
    model->deletePendingJob();
    ASSERT_EVENTUALLY(!app.user().jobs.find(other.id));
    // The selection is empty afterwards, although the deleted job was not selected at any point in
    // this test.
    EXPECT_FALSE(model->selectedJobID.value());
}

TEST_F(JobsModelTest, TheCopilotPromptNamesTheCompanyBeforeTheTitle)
{
    EXPECT_EQ(JobsModel::copilotPrompt({.title = "Backend Engineer", .company = "Acme"}),
        "Analyze key interview topics for Acme - Backend Engineer based on my resume.");
    // A missing company leaves its place empty and the text around it unchanged, hence the two
    // spaces before the dash.
    EXPECT_EQ(JobsModel::copilotPrompt({.title = "Designer"}),
        "Analyze key interview topics for  - Designer based on my resume.");
}

} // namespace
