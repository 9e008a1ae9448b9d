#include "Screens/Jobs/Editor/JobEditorModel.h"

#include "JobsFixture.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

using standin::Reply;

namespace {

struct JobEditorModelTest : testing::Test, JobsFixture {
    // Without a job the editor creates one and saves by POST; with a job it edits that one and
    // saves by PUT. Both callbacks write into this fixture.
    std::shared_ptr<JobEditorModel> editor(std::optional<Job> initial = {})
    {
        return std::make_shared<JobEditorModel>(
            app, [this] { ++dismissed; }, std::move(initial), [this](const Job &job) { saved.append(job); });
    }

    // A body that is not a JSON object gives an empty object, so the checks on its keys then fail
    // instead of crashing.
    static QJsonObject sentObject(const standin::Request &request)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    }

    int dismissed = 0;
    QList<Job> saved;
};

TEST_F(JobEditorModelTest, ANewJobStartsEmptyAndAnEditedOneKeepsWhatHasNoField)
{
    const auto created = editor();
    EXPECT_EQ(created->status.value(), "tracking");
    EXPECT_EQ(created->priority.value(), "medium");
    EXPECT_FALSE(created->jobType.value());
    EXPECT_FALSE(created->canSave());

    const auto edited = editor(Job{.id = "j1",
        .title = "Designer",
        .company = "Acme",
        .jobType = "Full-time",
        .status = "Onsite",
        .strategy = "Referral",
        .priority = "high"});
    // A location that is missing reads as empty text, while a missing job code stays unset.
    EXPECT_EQ(edited->location.value(), QString());
    EXPECT_EQ(edited->jobType.value(), "Full-time");
    EXPECT_FALSE(edited->jobCode.value());
    EXPECT_EQ(edited->status.value(), "Onsite");
    // The strategy is not edited here, yet input() has to carry it, or saving would wipe it.
    EXPECT_EQ(edited->input().strategy, "Referral");
}

TEST_F(JobEditorModelTest, SaveNeedsATitleAndCompanyBeyondSpacesAndTabs)
{
    const auto model = editor();
    // Only spaces and tabs count as blank for this check: " \t " forbids saving, while a line
    // break alone allows it.
    const std::pair<QString, bool> cases[] = {{" \t ", false}, {"\n", true}, {" Acme ", true}};
    for (const auto &[typed, allowed] : cases) {
        SCOPED_TRACE(typed.toStdString());
        model->title = typed;
        model->company = typed;
        EXPECT_EQ(model->canSave(), allowed);
    }
}

TEST_F(JobEditorModelTest, ASaveSendsAllTwelveKeysAndKeepsTheHiddenOnes)
{
    const Job job = addJob("Designer", "Acme");
    // The service's own record has neither of these two values, so they can reach the request only
    // by way of the editor.
    Job stored = job;
    stored.strategy = "Referral";
    stored.jobCode = "R-12";
    const auto model = editor(stored);
    model->title = "  Staff Designer\n";
    model->location = "  ";
    model->notes = QString();
    model->save();
    ASSERT_EVENTUALLY(saved.size() == 1);
    EXPECT_EQ(saved.first().id, job.id);

    const QJsonObject sent = sentObject(service.lastRequest("PUT /api/jobs/*"));
    // Fields without a value are sent as null and not left out, so the count is 12 whatever is
    // filled in.
    EXPECT_EQ(sent.keys().size(), 12);
    // The title is trimmed at both ends, line break included, unlike the location.
    EXPECT_EQ(sent["title"].toString(), "Staff Designer");
    EXPECT_EQ(sent["location"].toString(), "  "); // as typed, not null
    EXPECT_TRUE(sent["notes"].isNull());
    EXPECT_TRUE(sent["job_type"].isNull());
    EXPECT_EQ(sent["job_code"].toString(), "R-12");
    EXPECT_EQ(sent["strategy"].toString(), "Referral");
}

TEST_F(JobEditorModelTest, AFailedSaveKeepsTheSheetAndWhatWasTyped)
{
    const auto model = editor();
    model->title = "Designer";
    model->company = "Acme";
    service.replaceNext("POST /api/jobs", Reply::refusal(500, "The jobs are full"));
    model->save();
    // The error and the end of the busy state are awaited together, so the checks below see the
    // finished failure.
    ASSERT_EVENTUALLY(model->error.value() == "The jobs are full" && !model->busy.value());
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(model->title.value(), "Designer");
}

TEST_F(JobEditorModelTest, OnlyFilledParsedFieldsReplaceWhatWasTyped)
{
    const auto model = editor();
    model->title = "Typed title";
    model->company = "Typed company";
    model->notes = "My notes";
    // The company is parsed as empty and the notes are not parsed at all; neither may overwrite
    // what is there.
    model->applyParsed({.title = "Parsed title", .company = "", .location = "Berlin", .jobCode = "X-1"});
    EXPECT_EQ(model->title.value(), "Parsed title");
    EXPECT_EQ(model->company.value(), "Typed company");
    EXPECT_EQ(model->location.value(), "Berlin");
    EXPECT_EQ(model->jobCode.value(), "X-1");
    EXPECT_EQ(model->notes.value(), "My notes");
}

TEST_F(JobEditorModelTest, PastedTextIsParsedAsTyped)
{
    const auto model = editor();
    model->rawInput = "  Senior Backend Engineer at Acme\nWe build ledgers.";
    model->parseText();
    ASSERT_EVENTUALLY(!model->busy.value() && !model->title.value().isEmpty());
    // The leading spaces and the line break must arrive unchanged, so the sent text is compared
    // with the whole input.
    EXPECT_EQ(sentObject(service.lastRequest("POST /api/jobs/parse"))["content"].toString(), model->rawInput.value());
    EXPECT_EQ(model->rawInput.value(), "  Senior Backend Engineer at Acme\nWe build ledgers.");
}

TEST_F(JobEditorModelTest, AScreenshotGoesAsAJpegAndAnUnreadableOneIsRefusedHere)
{
    FakeFileDialogs dialogs;
    ScratchFolder folder;
    QImage picture(40, 30, QImage::Format_ARGB32);
    // JPEG has no transparency, so this picture also checks that an image with an alpha channel
    // can be converted.
    picture.fill(Qt::transparent);
    const QString png = folder.path() + "/posting.png";
    ASSERT_TRUE(picture.save(png));
    const QString heic = testFile("main/Services/Documents/fixtures/red.heic");
    // One answer for each opening of the dialog, in order: a PNG, a HEIC, a file that cannot be
    // read, and a cancelled dialog.
    dialogs.answers = {{png}, {heic}, {folder.write("broken.png")}, {}};

    const auto model = editor();
    for (std::size_t sent = 1; sent <= 2; ++sent) {
        model->parseScreenshot();
        ASSERT_EVENTUALLY(service.requestCount("POST /api/jobs/parse-image") == sent && !model->busy.value());
        const std::string body = service.lastRequest("POST /api/jobs/parse-image").body;
        // FF D8 are the first bytes of a JPEG. Finding them right after the part's headers shows
        // that the content was converted and not merely renamed.
        EXPECT_THAT(body, testing::HasSubstr("filename=\"job.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\xFF\xD8"));
        EXPECT_FALSE(model->title.value().isEmpty());
    }
    EXPECT_EQ(dialogs.requests.first().extensions, (QStringList{"png", "jpg", "jpeg", "heic"}));

    model->parseScreenshot();
    ASSERT_EVENTUALLY(model->error.value()().startsWith("Could not read the selected image."));
    // Still the two from the loop: the unreadable file was refused before anything was sent.
    EXPECT_EQ(service.requestCount("POST /api/jobs/parse-image"), 2U);

    // Cancelling the dialog changes nothing.
    model->error = Phrase();
    model->parseScreenshot();
    // The fourth request shows that the dialog was really asked again, so the empty error comes
    // from cancelling.
    ASSERT_EVENTUALLY(dialogs.requests.size() == 4);
    EXPECT_EQ(model->error.value(), QString());
}

TEST_F(JobEditorModelTest, ACreationFinishesAfterTheSheetIsGone)
{
    auto model = editor();
    model->title = "Designer";
    model->company = "Acme";
    const auto creation = service.holdNext("POST /api/jobs");
    model->save();
    ASSERT_EVENTUALLY(creation.reached());
    // Drops the test's hold on the editor while the creation is unanswered. The save must not
    // depend on that hold, or the new job would never be reported.
    model.reset();
    creation.release();
    ASSERT_EVENTUALLY(saved.size() == 1);
    EXPECT_EQ(saved.first().title, "Designer");
}

} // namespace
