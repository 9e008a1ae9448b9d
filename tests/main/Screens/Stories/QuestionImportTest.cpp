/*
 * Tests the import of questions from recordings at two levels: the model alone, with its callbacks
 * recorded by the fixture, and the sheet driven through a window. Replies are queued on the
 * service before the step that sends the request, as opening a model or sheet already asks for the
 * recordings. From there a pick loads that recording's prompts page by page, ticks are limited by
 * the free slots, and an import hands the ticked prompts to the insert callback and dismisses.
 * Held replies let a test choose when a late answer arrives.
 */
#include "Screens/Stories/QuestionImport/QuestionImportModel.h"
#include "Screens/Stories/QuestionImport/QuestionImportSheet.h"

#include "support/Views.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto recordingsRoute = "GET /api/stories/imports/recordings";
constexpr auto promptsRoute = "GET /api/stories/imports/recordings/*";

const StoryRecording first{
    u"6F1C2E0A-1111-4A5B-9C3D-000000000001"_s, u"Kestrelwave, round two"_s, u"2026-11-30T09:15:00Z"_s};
const StoryRecording second{u"6F1C2E0A-2222-4A5B-9C3D-000000000002"_s, u"Larkspur, final"_s, QString()};

// Joins the fields into JSON without escaping, so a title or id with a quote or backslash in it
// would give a broken reply.
std::string recordingJSON(const StoryRecording &recording)
{
    return R"({"id": ")" + recording.id.toStdString() + R"(", "title": ")" + recording.title.toStdString()
        + R"(", "created_at": ")" + recording.createdAt.toStdString() + R"("})";
}

// Items go in as ready JSON text joined by commas, and an empty string gives an empty list.
// Without a skipped count the key is left out of the body altogether, which is not the same as
// sending 0.
Reply page(const std::string &items, bool more, std::optional<int> skipped = {})
{
    std::string body = R"({"items": [)" + items + R"(], "more": )" + (more ? "true" : "false");
    if (skipped)
        body += R"(, "skipped": )" + std::to_string(*skipped);
    return Reply::json(body + "}");
}

struct QuestionImportTest : testing::Test, WorkspaceFixture {
    // Loading is under way from construction, so a special reply for the first page of recordings
    // must be queued before this call. It returns once that load has ended, whether it succeeded
    // or was refused.
    std::shared_ptr<QuestionImportModel> open(int capacity = 20, QStringList existing = {})
    {
        auto model = std::make_shared<QuestionImportModel>(
            app, [this] { ++dismissed; }, capacity, existing,
            [this](const QStringList &chosen) { inserted.append(chosen); });
        EXPECT_TRUE(waitUntil([&] { return !model->recordings.loading.value(); }));
        hold = model->holdForView();
        return model;
    }

    // A pick loads under one flag and a later page under the other, so both must be down before
    // the list is read.
    static void waitForPrompts(QuestionImportModel &model)
    {
        EXPECT_TRUE(waitUntil([&] { return !model.prompts.loading.value() && !model.prompts.loadingMore.value(); }));
    }

    // One entry per prompts request in the order the service lists them, including requests whose
    // replies the model dropped; a request without an offset would show as none.
    std::vector<std::string> promptOffsets() const
    {
        std::vector<std::string> offsets;
        for (const standin::Request &request : service.requests(promptsRoute))
            offsets.push_back(request.query("offset").value_or("none"));
        return offsets;
    }

    QList<QStringList> inserted;
    int dismissed = 0;
    std::shared_ptr<const void> hold;
};

TEST_F(QuestionImportTest, PromptsAlreadyInTheStoryOrListedAreLeftOutAndTheOffsetCountsEveryEntry)
{
    const auto model = open(20, {u"  Why us?  "_s, QString()});
    // Of the five, the first matches the story's own question once case and the spaces at the ends
    // are set aside, the blank one is no question, and the fourth repeats the third. The last
    // differs by a space inside, which is not folded, so two remain.
    service.replaceNext(promptsRoute,
        page(R"("why US?", "", "Tell me about a failure.", " tell me about a FAILURE.\n", "Tell  me about a failure.")",
            true, 3));
    service.replaceNext(promptsRoute, page(R"("Tell me about a failure.", "Design a ledger.")", false));
    model->pick(first);
    waitForPrompts(*model);
    EXPECT_EQ(model->prompts.items().value(), (QStringList{"Tell me about a failure.", "Tell  me about a failure."}));

    model->loadMorePrompts();
    waitForPrompts(*model);
    EXPECT_EQ(model->prompts.items().value().last(), u"Design a ledger."_s);
    EXPECT_EQ(model->prompts.items().value().size(), 3);
    // Five items and three passed over.
    EXPECT_EQ(promptOffsets(), (std::vector<std::string>{"0", "8"}));
}

TEST_F(QuestionImportTest, RecordingsArePagedByTheirItemsAndListedOnce)
{
    service.replaceNext(recordingsRoute, page(recordingJSON(first), true, 4));
    service.replaceNext(recordingsRoute, page(recordingJSON(first) + "," + recordingJSON(second), false));
    const auto model = open();
    ASSERT_TRUE(model->recordings.hasMore());
    model->loadMoreRecordings();
    ASSERT_EVENTUALLY(!model->recordings.loadingMore.value());
    EXPECT_EQ(model->recordings.items().value(), (QList<StoryRecording>{first, second}));
    // One item came and four were passed over, yet the offset is 1 and not 5: for recordings the
    // skipped count does not move the offset, unlike for prompts.
    EXPECT_EQ(service.lastRequest(recordingsRoute).query("offset"), "1");
    EXPECT_FALSE(model->recordings.hasMore());
}

TEST_F(QuestionImportTest, EveryPickStartsAfreshAndDropsWhatWasUnderWay)
{
    const auto model = open();
    service.replaceNext(promptsRoute, page(R"("First A")", true));
    model->pick(first);
    waitForPrompts(*model);

    // A later page of A is on its way when A is picked again, and then B.
    const standin::HeldReply laterPage = service.holdNext(promptsRoute);
    service.replaceNext(promptsRoute, page(R"("Second A")", false));
    model->loadMorePrompts();
    // Waiting here makes sure that the held request has taken both the hold and the Second A
    // reply; otherwise the next pick could take them.
    ASSERT_EVENTUALLY(laterPage.reached());
    service.replaceNext(promptsRoute, page(R"("First A")", true));
    model->pick(first);
    EXPECT_TRUE(model->prompts.isEmpty());
    waitForPrompts(*model);
    laterPage.release();

    const standin::HeldReply slowFirst = service.holdNext(promptsRoute);
    // This time the late reply is a failure, which must not put an error of the first recording on
    // the second.
    service.replaceNext(promptsRoute, Reply::refusal(500, "A's page failed."));
    model->loadMorePrompts();
    ASSERT_EVENTUALLY(slowFirst.reached());
    service.replaceNext(promptsRoute, page(R"("First B")", false));
    model->pick(second);
    waitForPrompts(*model);
    slowFirst.release();

    EXPECT_EQ(model->selectedRecording.value(), second);
    EXPECT_EQ(model->prompts.items().value(), QStringList{"First B"});
    EXPECT_EQ(model->error(), QString());
    EXPECT_FALSE(model->prompts.hasMore());
    // In order: the first pick, its held page, the second pick of the same recording, the held
    // page that fails, and the pick of the other recording. A pick goes back to 0, and a next page
    // asks from 1 because one prompt was listed.
    EXPECT_EQ(promptOffsets(), (std::vector<std::string>{"0", "1", "0", "1", "0"}));
}

TEST_F(QuestionImportTest, TicksStayWithinTheFreeSlotsAndAreHandedOverInListOrder)
{
    const auto model = open(2);
    service.replaceNext(promptsRoute, page(R"(" One ", "Two", "Three")", true));
    service.replaceNext(promptsRoute, page(R"("Four")", false));
    model->pick(first);
    waitForPrompts(*model);

    // Ticks go by the exact text listed, so the spaces around One belong to the key and reach the
    // insert callback too.
    model->toggle(u"Three"_s);
    model->toggle(u" One "_s);
    EXPECT_EQ(model->remainingSlots(), 0);
    EXPECT_FALSE(model->canToggle(u"Two"_s));
    model->toggle(u"Two"_s);
    EXPECT_EQ(model->tickedCount(), 2);

    model->loadMorePrompts();
    waitForPrompts(*model);
    EXPECT_EQ(model->tickedCount(), 2);
    // A ticked prompt can be unticked when no slot is left; that frees the one that Four then
    // takes.
    model->toggle(u"Three"_s);
    EXPECT_TRUE(model->canToggle(u"Four"_s));
    model->toggle(u"Four"_s);

    model->importChosen();
    EXPECT_EQ(inserted, (QList<QStringList>{{" One ", "Four"}}));
    EXPECT_EQ(dismissed, 1);

    // Picking the same recording again starts it over with nothing ticked.
    service.replaceNext(promptsRoute, page(R"(" One ")", false));
    model->pick(first);
    EXPECT_EQ(model->tickedCount(), 0);
}

TEST_F(QuestionImportTest, AFailedPageIsShownAndAskedForAgain)
{
    service.replaceNext(recordingsRoute, Reply::refusal(503, "Recordings are resting."));
    const auto model = open();
    EXPECT_EQ(model->error(), u"Recordings are resting."_s);
    EXPECT_TRUE(model->recordings.isEmpty());

    service.replaceNext(promptsRoute, Reply::refusal(500, "No prompts today."));
    model->pick(first);
    waitForPrompts(*model);
    EXPECT_EQ(model->error(), u"No prompts today."_s);
    EXPECT_TRUE(model->prompts.isEmpty());
    EXPECT_FALSE(model->prompts.hasMore());

    model->dismissError();
    EXPECT_EQ(model->error(), QString());

    // A recording whose id is not one of the service's is refused before anything is sent.
    model->pick({u"../elsewhere"_s, u"Odd"_s, QString()});
    waitForPrompts(*model);
    EXPECT_EQ(model->error(), u"The server returned an invalid response."_s);
    // The one request is that of the refused page above; the odd id added none.
    EXPECT_EQ(service.requests(promptsRoute).size(), 1);
}

struct QuestionImportSheetTest : testing::Test, WorkspaceFixture {
    QuestionImportSheetTest() : WorkspaceFixture({.service = {.sampleData = true}}) {}

    // The story's question is in lower case, so leaving it out of the offered ones depends on a
    // comparison that ignores case.
    void open(int capacity)
    {
        window.emplace(questionImportSheet(
                           app, capacity, {u"thanks for joining us. could you tell me about yourself?"_s, QString()},
                           [this](const QStringList &chosen) { inserted.append(chosen); }, [this] { ++dismissed; }),
            QSize(760, 560));
    }

    // Optional so that a test can close the sheet and open another against freshly queued replies.
    std::optional<WindowDriver> window;
    QList<QStringList> inserted;
    int dismissed = 0;
};

TEST_F(QuestionImportSheetTest, QuestionsAreTakenFromARecordingWithinTheFreeSlots)
{
    open(2);
    window->get("Select a Recording");
    EXPECT_FALSE(window->isEnabled("Import (0)"));
    const StorySourcePage<StoryRecording> recordings = await(app.api.repository.stories().recordings(0));
    ASSERT_FALSE(recordings.items.isEmpty());
    window->click(recordings.items.first().title);

    ASSERT_EVENTUALLY(window->shows("Load More Questions"));
    EXPECT_FALSE(window->shows("Thanks for joining us. Could you tell me about yourself?"));
    window->click("Load More Questions");
    ASSERT_EVENTUALLY(service.requests(promptsRoute).size() == 2 && window->shows("Load More Questions"));
    window->click("Load More Questions");
    // Of the five questions heard, one is in the story already; repeats and withheld ones are left out.
    ASSERT_EVENTUALLY(window->texts().filter("?").size() == 4);
    EXPECT_FALSE(window->shows("Load More Questions"));
    const QStringList offered = window->texts().filter("?");

    // Ticked in reverse, yet handed over below in list order.
    window->click(offered[1]);
    window->click(offered[0]);
    EXPECT_TRUE(window->shows("Only question prompts are imported for you to edit. Remaining slots: 0."));
    EXPECT_FALSE(window->isEnabled(offered[2]));
    window->click("Import (2)");
    EXPECT_EQ(inserted, (QList<QStringList>{{offered[0], offered[1]}}));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(QuestionImportSheetTest, ARecordingThatCannotBeAskedForIsNotSaidToHaveNoPrompts)
{
    service.replaceNext(recordingsRoute, page(R"({"id": "../elsewhere", "title": "Odd", "created_at": ""})", false));
    open(5);
    window->click("Odd");
    ASSERT_EVENTUALLY(window->shows("The server returned an invalid response."));
    EXPECT_FALSE(window->shows("No new prompts found in this recording."));
    EXPECT_TRUE(service.requests(promptsRoute).empty());

    // Only a reply that lists nothing says so.
    window->click("Dismiss");
    service.replaceNext(recordingsRoute, page(recordingJSON(first), false));
    service.replaceNext(promptsRoute, page("", false));
    window.reset();
    open(5);
    window->click(first.title);
    ASSERT_EVENTUALLY(window->shows("No new prompts found in this recording."));
}

TEST_F(QuestionImportSheetTest, AFailedPageIsToldByItsBannerAndNotAsNothingToImport)
{
    service.replaceNext(promptsRoute, Reply::refusal(500, "No prompts today."));
    open(2);
    const StorySourcePage<StoryRecording> recordings = await(app.api.repository.stories().recordings(0));
    ASSERT_FALSE(recordings.items.isEmpty());
    window->click(recordings.items.first().title);
    window->get("No prompts today.");
    EXPECT_FALSE(window->shows("No new prompts found in this recording."));

    window.reset();
    service.replaceNext(recordingsRoute, Reply::refusal(503, "Recordings are resting."));
    open(2);
    window->get("Recordings are resting.");
    EXPECT_FALSE(window->shows("No recordings available"));
}

} // namespace
