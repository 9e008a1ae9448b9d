/*
 * Tests the story editor's model: saving and submitting, edits to rounds and questions, price
 * tiers, drafts made from a document, and the recording picker. The fixture counts reported saves
 * and dismissals, which tells a story that was merely saved from one that was submitted. Saving
 * comes first, so a story can exist on the service although its submission failed.
 */
#include "Screens/Stories/Editor/StoryEditorModel.h"

#include "Core/Json.h"
#include "Data/QuorvantaRepository.h"
#include "Data/Requests.h"
#include "Session/Workspace.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto createRoute = "POST /api/stories/studio";
constexpr auto updateRoute = "PUT /api/stories/studio/*";
constexpr auto submitRoute = "POST /api/stories/studio/*/submit";

struct StoryEditorModelTest : testing::Test, WorkspaceFixture {
    std::shared_ptr<StoryEditorModel> open(StoryEditorInput input = {})
    {
        auto model = std::make_shared<StoryEditorModel>(app, [this] { ++dismissed; }, input, [this] { ++saves; });
        // As though the sheet were on screen, which its closing needs.
        holds.push_back(model->holdForView());
        return model;
    }

    void saveAndSubmit(StoryEditorModel &model)
    {
        model.saveAndSubmit();
        EXPECT_TRUE(waitUntil([&] { return !model.busy.value(); }));
    }

    int dismissed = 0, saves = 0;
    std::vector<std::shared_ptr<const void>> holds;
};

TEST_F(StoryEditorModelTest, AFailedSubmissionKeepsTheSavedStory)
{
    const auto model = open();
    modify(model->draft, [](StoryDraft &draft) { draft.title = u"Larkspur, four rounds"_s; });
    service.replaceNext(submitRoute, Reply::refusal(503, "Try again later."));
    saveAndSubmit(*model);
    EXPECT_FALSE(model->error.value().isEmpty());
    EXPECT_EQ(saves, 1) << "the studio lists the saved story";
    EXPECT_EQ(dismissed, 0);
    ASSERT_TRUE(model->storyID.value().has_value());

    saveAndSubmit(*model);
    // The second attempt updates the story by the id kept from the first: one create, one update
    // and two submissions in total.
    EXPECT_EQ(service.requestCount(createRoute), 1);
    EXPECT_EQ(service.requestCount(updateRoute), 1);
    EXPECT_EQ(service.requestCount(submitRoute), 2);
    EXPECT_EQ(dismissed, 1);
    const auto sent = json::decode<StorySubmission>(QByteArray::fromStdString(service.lastRequest(submitRoute).body));
    EXPECT_TRUE(sent.rightsConfirmed);
    EXPECT_TRUE(sent.reviewPolicy.has_value());
}

TEST_F(StoryEditorModelTest, TheRoundsKeepToTheirLimits)
{
    const auto model = open();
    for (int round = 0; round < 12; ++round)
        model->addRound();
    EXPECT_EQ(model->draft.value().rounds.size(), 13) << "the model adds; the button is what stops at ten";
    // Indexes past the end are ignored; the first round still has its 2 questions.
    model->removeRound(99);
    model->removeQuestion(0, 99);
    EXPECT_EQ(model->shape().first(), 2);

    modify(model->draft, [](StoryDraft &draft) { draft.rounds[0].questions[1].notes = u"kept"_s; });
    // The first prompt is trimmed and fills the blank first question. The second repeats it in
    // other case and the third is blank, so both are left out. The question with a note does not
    // count as blank and keeps its place, so the last prompt is added after it, which makes three.
    model->insertImported(0, {u" Why us? "_s, u"why us?"_s, u""_s, u"Tell me about a failure."_s});
    const QList<StoryQuestion> questions = model->draft.value().rounds[0].questions;
    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(questions[0].prompt, u"Why us?"_s);
    EXPECT_EQ(questions[1].notes, u"kept"_s);
    EXPECT_EQ(questions[2].prompt, u"Tell me about a failure."_s);
}

TEST_F(StoryEditorModelTest, PriceTiersIncludeTheDraftsOwnPrice)
{
    StoryEditorInput input;
    input.tiers = {0, 99, 199};
    input.reviewPolicy = u"policy"_s;
    input.draft.priceCents = 150;
    const auto model = open(input);
    // 150 is not among the given tiers and is put in by order of size; at 199 the draft's price is
    // already listed and is not added again.
    EXPECT_EQ(model->availablePriceTiers(), (QList<qint64>{0, 99, 150, 199}));
    modify(model->draft, [](StoryDraft &draft) { draft.priceCents = 199; });
    EXPECT_EQ(model->availablePriceTiers(), (QList<qint64>{0, 99, 199}));
}

TEST_F(StoryEditorModelTest, AnAIDraftKeepsWhatTheAuthorSet)
{
    const KnowledgeDoc doc = await(app.api.repository.saveKnowledge(
        {.title = u"Larkspur notes"_s, .content = u"Round one"_s, .category = u"general"_s}, {}));
    const QString documentID = doc.id;
    StoryEditorInput input;
    input.draft.author = u"  Mei  "_s;
    input.draft.priceCents = 199;
    input.draft.editToken = u"token"_s;
    input.initialDocumentID = documentID;
    const auto model = open(input);
    // Stops on an error too, so that a failed draft is reported by the next line and not by a
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return !model->parseNotice.value().isEmpty() || !model->error.value().isEmpty(); }));
    EXPECT_EQ(model->error.value(), QString());
    const StoryDraft draft = model->draft;
    EXPECT_EQ(draft.author, u"Mei"_s);
    EXPECT_EQ(draft.priceCents, 199);
    EXPECT_EQ(draft.editToken, u"token"_s);
    // The draft had no title, so the document's is taken, whereas the author's name is kept and
    // trimmed.
    EXPECT_EQ(draft.title, doc.title);
    EXPECT_THAT(model->parseNotice.value()().toStdString(), testing::StartsWith("Extracted 1 round(s)"));
}

TEST_F(StoryEditorModelTest, AFailedPickerLoadIsNoEmptyLibrary)
{
    const auto model = open();
    service.replaceNext("GET /api/interview-recordings", Reply::refusal(503, "Try again later."));
    model->openAudioPicker();
    ASSERT_TRUE(waitUntil([&] { return !model->loadingPickerSources.value(); }));
    EXPECT_TRUE(model->showAudioParsePicker.value());
    // The picker stays open with an error of its own, so a failed load can be told from a library
    // with nothing in it.
    EXPECT_FALSE(model->pickerError.value().isEmpty());
}

} // namespace
