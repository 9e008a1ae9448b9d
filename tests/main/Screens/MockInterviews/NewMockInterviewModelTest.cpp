/*
 * Checks what the sheet for a new mock interview sends and how it behaves when creation fails. The
 * entries are set as properties, input turns them into the request, and create sends it and hands
 * the new session to a callback. The interface language is shared by the whole process and affects
 * both the prompt's label and the language sent.
 */
#include "Screens/MockInterviews/NewMockInterviewModel.h"

#include "Localisation/DesktopL10n.h"
#include "support/WorkspaceFixture.h"

namespace {

struct NewMockInterviewModelTest : testing::Test, WorkspaceFixture {
    NewMockInterviewModelTest() { DesktopL10n::install(); }
    // Puts English back, since the setting outlives the fixture and would reach the tests that run
    // after it.
    ~NewMockInterviewModelTest() override { DesktopL10n::setting() = u"en"_s; }

    // The model is given pointers to the fixture's two lists, so it must not be used after the
    // fixture is gone. Both callbacks do nothing.
    std::shared_ptr<NewMockInterviewModel> sheet()
    {
        return std::make_shared<NewMockInterviewModel>(
            app, [] {}, NewMockInterviewModel::Choices{&jobs, &resumes}, [](const InterviewSession &) {});
    }

    QProperty<QList<Job>> jobs;
    QProperty<QList<Resume>> resumes;
};

TEST_F(NewMockInterviewModelTest, ThePromptIsTheTrimmedTopicAndInstructionsInTheInterfaceLanguage)
{
    struct Case {
        QString language, topic, instructions;
        std::optional<QString> prompt;
    };
    // Blank entries give no prompt at all, not an empty one. With instructions alone the label is
    // left out, and pt falls back on the English label.
    const Case cases[] = {
        {"en", " \n", "\t", std::nullopt},
        {"en", "  Staff Engineer \n", "", "Target role / topic: Staff Engineer"},
        {"en", "Staff Engineer", " Go deep on caching ", "Target role / topic: Staff Engineer\nGo deep on caching"},
        {"en", "", " Go deep on caching ", "Go deep on caching"},
        {"zh", "产品经理", "", u"目标岗位/主题：产品经理"_s},
        {"pt", "PM", "", "Target role / topic: PM"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.language.toStdString() + " " + test.topic.toStdString());
        DesktopL10n::setting() = test.language;
        const auto model = sheet();
        model->targetTopic = test.topic;
        model->customPrompt = test.instructions;
        const InterviewInput input = model->input();
        EXPECT_EQ(input.customPrompt, test.prompt);
        EXPECT_EQ(input.language, test.language == "zh" ? "zh" : "en");
    }
}

TEST_F(NewMockInterviewModelTest, TheDefaultsAndTheChoicesAreSentAsTheyStand)
{
    const auto model = sheet();
    // The fields not named here keep their defaults, so the comparison also proves that no job,
    // resume or prompt is sent unasked.
    EXPECT_EQ(model->input(),
        (InterviewInput{.type = "general", .persona = "friendly", .role = "business", .language = "en"}));

    model->jobID = "job-1";
    model->resumeID = "resume-1";
    model->type = "system_design";
    // Shared with the callback, so that a call after the end of the test would still write to
    // living memory.
    const auto created = std::make_shared<std::optional<InterviewSession>>();
    const auto creating = std::make_shared<NewMockInterviewModel>(
        app, [] {}, NewMockInterviewModel::Choices{&jobs, &resumes},
        [created](const InterviewSession &session) { *created = session; });
    creating->jobID = "job-1";
    creating->create();
    ASSERT_EVENTUALLY(created->has_value());
    const std::string body = service.lastRequest("POST /api/interviews").body;
    EXPECT_THAT(body, testing::HasSubstr(R"("job_id":"job-1")"));
    // Choices that were not made are sent as explicit nulls and not left out.
    EXPECT_THAT(body, testing::HasSubstr(R"("resume_id":null,"custom_prompt":null,"cross_function":null)"));
    EXPECT_EQ((*created)->status, "in_progress");
    EXPECT_EQ(model->input().jobId, "job-1");
    EXPECT_EQ(model->input().resumeId, "resume-1");
}

TEST_F(NewMockInterviewModelTest, AFailedCreationKeepsTheEntriesAndTheNextStartClearsTheMessage)
{
    service.replaceNext("POST /api/interviews", standin::Reply::refusal(500, "Interviewer unavailable"));
    const auto model = sheet();
    model->targetTopic = "Staff Engineer";
    model->create();
    ASSERT_EVENTUALLY(model->error.value() == "Interviewer unavailable" && !model->busy.value());
    EXPECT_EQ(model->targetTopic.value(), "Staff Engineer");

    // Held so that the busy state and the cleared message can be seen before the answer arrives.
    const auto reply = service.holdNext("POST /api/interviews");
    model->create();
    EXPECT_TRUE(model->busy.value());
    EXPECT_EQ(model->error.value(), "");
    reply.release();
    ASSERT_EVENTUALLY(!model->busy.value());
}

} // namespace
