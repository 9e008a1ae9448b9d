/*
 * Follows an artifact from its kind to the document shown in a panel tab. Some tests ask
 * fetchArtifactSource directly for the title, text and label; the others watch a tab load, fail,
 * retry and refresh. A change to the library makes a tab fetch again, and what it shows meanwhile
 * depends on whether it already has a document: without one the user sees loading or an error,
 * with one the old text stays.
 */
#include "PanelFixture.h"
#include "Screens/Panel/ArtifactSources.h"
#include "Screens/Panel/ArtifactTabModel.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "support/ShownDocument.h"

using standin::Reply;

namespace {

using Source = DesktopDocumentSource;

struct ArtifactTabTest : PanelFixture {
    Source sourceOf(const Kind &kind) { return await(fetchArtifactSource(kind, &app))(); }

    // Empty as long as nothing has loaded. A loaded source must be Markdown, because the result of
    // the cast is used without a check.
    static QString contentOf(const ArtifactTabModel &tab)
    {
        const std::optional<Source> source = tab.resolvedSource;
        return source ? source->as<Source::Markdown>()->content : QString();
    }
};

TEST_F(ArtifactTabTest, TextsAreTrimmedLabelledAndNeverEmpty)
{
    EXPECT_EQ(sourceOf(Kind::resume(saveResume("CV", " \n"))),
        Source::markdown("CV", "*This resume has no content yet.*", "Resume"));
    // White space is cut at both ends only; the blank line between the paragraphs stays, as it
    // separates them in Markdown.
    EXPECT_EQ(sourceOf(Kind::knowledgeDoc(addKnowledge("Notes", "\n a\n\nb ", "Design"))),
        Source::markdown("Notes", "a\n\nb", "Design"));
    EXPECT_EQ(sourceOf(Kind::knowledgeDoc(addKnowledge("Blank", ""))),
        Source::markdown("Blank", "*This document is empty.*", "Knowledge"));
    EXPECT_EQ(sourceOf(Kind::careerMemory()),
        Source::markdown("Career Memory", "*No Career Memory yet. Add your experience in Library.*", "Career Memory"));

    // With text saved, the label changes from the name of the artifact to its version.
    await(app.api.saveCareerMemory("Led a team.", 0));
    EXPECT_EQ(sourceOf(Kind::careerMemory()), Source::markdown("Career Memory", "Led a team.", "v1"));
}

TEST_F(ArtifactTabTest, AnUploadIsLookedUpByItsID)
{
    const QString id = upload("first.txt");
    // A second upload, so that the name found below can only come from the ID and not from taking
    // the latest file.
    upload("second.txt");
    EXPECT_EQ(sourceOf(Kind::uploadedFile(id)).displayName(), "first.txt");
    await(app.api.repository.deleteDocument(id));
    EXPECT_EQ(failureOf(fetchArtifactSource(Kind::uploadedFile(id), &app)), "Uploaded file not found.");
}

TEST_F(ArtifactTabTest, ASupersededLoadLeavesNoErrorAndDoesNotEndTheWait)
{
    // The two holds catch two loads of the same tab: the one begun when it is made and the one
    // begun by the library change.
    const auto first = service.holdNext("GET /api/resumes/*");
    const auto second = service.holdNext("GET /api/resumes/*");
    const ArtifactTabModel tab(app, Kind::resume(saveResume("CV", "Words")));
    ASSERT_EVENTUALLY(first.reached());

    app.notifyLibraryChanged();
    ASSERT_EVENTUALLY(first.abandoned() && second.reached());
    // The first load was dropped and did not fail, so it may neither leave a message nor end the
    // loading state, which now belongs to the second.
    EXPECT_TRUE(tab.loading);
    EXPECT_EQ(tab.errorMessage.value(), "");
    second.release();
    ASSERT_EVENTUALLY(contentOf(tab) == "Words");
}

TEST_F(ArtifactTabTest, RetriesAFailedLoadAndThenRefreshesQuietly)
{
    const QString id = saveResume("CV", "First draft");
    service.replaceNext("GET /api/resumes/*", Reply::refusal(500, "The archive is down"));
    app.openArtifact(Kind::resume(id), "CV", "doc.text");
    showPanel();
    ASSERT_EVENTUALLY(window->shows("The archive is down"));
    window->screenshot("panel-error");

    const auto retry = service.holdNext("GET /api/resumes/*");
    window->click("Retry");
    EXPECT_TRUE(window->shows("Loading artifact…"));
    window->screenshot("panel-loading");
    retry.release();
    ASSERT_EVENTUALLY(window->find("Copy Text"));
    EXPECT_EQ(pageText(window->window()), "First draft");

    // Passing the ID overwrites the same resume, so the open tab has something new to fetch.
    saveResume("CV", "Second draft", id);
    const auto refresh = service.holdNext("GET /api/resumes/*");
    app.notifyLibraryChanged();
    ASSERT_EVENTUALLY(refresh.reached());
    // Unlike the retry, this load has a document to keep on show, so the old draft stays until the
    // new one is there.
    EXPECT_FALSE(window->shows("Loading artifact…"));
    EXPECT_EQ(pageText(window->window()), "First draft");
    refresh.release();
    ASSERT_EVENTUALLY(pageText(window->window()) == "Second draft");
}

TEST_F(ArtifactTabTest, AFailedRefreshKeepsTheDocumentWithoutAMessage)
{
    const ArtifactTabModel tab(app, Kind::resume(saveResume("CV", "Words")));
    ASSERT_EVENTUALLY(!tab.loading);

    service.replaceNext("GET /api/resumes/*", Reply::refusal(500, "Down"));
    app.notifyLibraryChanged();
    // A refresh behind a shown document is not presented as loading, so isFetching is what tells
    // when it has ended.
    ASSERT_EVENTUALLY(!tab.isFetching());
    EXPECT_EQ(contentOf(tab), "Words");
    EXPECT_EQ(tab.errorMessage.value(), "");
}

TEST_F(ArtifactTabTest, ATabLoadsAnewWhenItReturnsButNotWhenItIsRenamed)
{
    // No resume has this ID, so each load fails and Retry shows that one has finished.
    app.openArtifact(Kind::resume("gone"), "CV", "doc.text");
    showPanel();
    window->get("Retry");
    // The same kind under another title renames the open tab and adds none.
    app.openArtifact(Kind::resume("gone"), "Renamed", "doc.text");
    EXPECT_TRUE(window->shows("Renamed") && window->shows("Retry"));

    window->click("New Tab");
    window->click("Renamed");
    window->get("Retry");
    // One request when the tab was first shown and one when it came back; the rename made none.
    EXPECT_EQ(service.requestCount("GET /api/resumes/*"), 2);
}

} // namespace
