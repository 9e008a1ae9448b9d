/*
 * Saves attached files to the library, or has them organized, and checks what stays attached
 * afterwards. A file and its text are stored by separate requests, so either can fail alone and
 * each leaves its own list only when it succeeds. SetUp() attaches two notes, which makes four
 * items to save. Replies are held or replaced before the click that triggers them.
 */
#include "ComposerFixture.h"
#include "Domain/Knowledge.h"
#include "Services/DesktopAPI/OrganizeContext.h"

using standin::Reply;
using testing::ElementsAre;

namespace {

struct LibraryStoreTest : testing::Test, ComposerFixture {
    static inline const std::string uploadRoute = "POST /api/documents/upload";
    static inline const std::string knowledgeRoute = "POST /api/knowledge";
    static inline const std::string organizeRoute = "POST /api/knowledge/organize-context";

    // All three are written up front, but SetUp() attaches two; the third is there for a test to
    // add later.
    const QStringList notes = writeNotes(3);

    void SetUp() override { drop(notes.first(2)); }

    QString notice() const { return chat.notices.storeNoticeMessage.value()(); }

    void waitUntilStored()
    {
        EXPECT_TRUE(waitUntil([this] { return !chat.library.storingToLibrary; }));
    }

    // Returns only when the storing is over. A test that looks at the progress clicks the button
    // itself.
    void store(const QString &button)
    {
        window.click(button);
        waitUntilStored();
    }
};

TEST_F(LibraryStoreTest, SavesEachFileAndItsTextButLeavesWhatWasAttachedMeanwhile)
{
    // Holding the first upload keeps the save at 1 of 2, long enough to attach a third file that
    // the save must neither store nor remove.
    const standin::HeldReply upload = service.holdNext(uploadRoute);
    window.click("Save to Library");
    EXPECT_TRUE(window.shows("Uploading (1/2)…"));
    EXPECT_FALSE(window.shows("AI Organize"));
    drop({notes[2]});
    upload.release();
    waitUntilStored();

    EXPECT_EQ(notice(), "Saved to Library: 2 knowledge doc(s), 2 file(s).");
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("file")->filename, "2.md");
    EXPECT_THAT(attachments.relativePaths(), ElementsAre("3.md"));
    EXPECT_THAT(attachments.attachedLocalURLs.value(), ElementsAre(notes[2]));

    window.click("Open Library →");
    const KnowledgeDoc opened = await(app.api.repository.knowledgeDoc(*app.libraryTargetDocID.value()));
    // The stored text gets a heading from the file name without its suffix, and a line that names
    // the source.
    EXPECT_EQ(opened.content, "# 1\n\n> Source file: `1.md`\n\ntext");
}

TEST_F(LibraryStoreTest, OnlyWhatFailedStaysForTheRetry)
{
    // Emptied after its text was read, so the upload of 2.md fails while its text can still be
    // saved. The refusal below hits the text of 1.md, so each file loses a different half.
    folder.write("Notes/2.md", "");
    service.replaceNext(knowledgeRoute, Reply::refusal(500, "Down"));
    store("Save to Library");
    EXPECT_EQ(error(), "2 item(s) failed to save and remain attached for retry.");
    EXPECT_EQ(notice(), "Saved to Library: 1 knowledge doc(s), 1 file(s).");
    EXPECT_THAT(attachments.attachedLocalURLs.value(), ElementsAre(notes[1]));
    EXPECT_THAT(attachments.relativePaths(), ElementsAre("1.md"));

    folder.write("Notes/2.md");
    store("Save to Library");
    EXPECT_EQ(error(), "");
    EXPECT_FALSE(attachments.hasLocalFiles());
    // One upload for 1.md and one for the retry of 2.md: the empty file caused no request. The
    // texts took two requests at first and one more for 1.md.
    EXPECT_EQ(service.requestCount(uploadRoute), 2);
    EXPECT_EQ(service.requestCount(knowledgeRoute), 3);
}

TEST_F(LibraryStoreTest, NothingChangesWhenEverythingFails)
{
    // The empty route stands for every route here, so both files and both texts fail.
    service.replaceAlways("", Reply::refusal(503, "Down"));
    store("Save to Library");
    EXPECT_EQ(error(), "Could not save 4 item(s). Please check your connection.");
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(attachments.attachedLocalURLs.value(), notes.first(2));
    EXPECT_EQ(attachments.relativePaths().size(), 2);
}

TEST_F(LibraryStoreTest, OrganizingShowsItsProgressAndKeepsTheFilesUntilItHasASummary)
{
    const standin::HeldReply run = service.streamNext(organizeRoute);
    window.click("AI Organize");
    EXPECT_TRUE(window.shows("Organizing 2 files with AI…"));
    run.send(standin::event("progress", R"({"message": "Reading 1.md"})"));
    ASSERT_EVENTUALLY(window.shows("Reading 1.md"));
    // The stream ends properly but brings no summary, which counts as a failure: the files stay
    // attached, and the two attempts below can use them.
    run.send(standin::event("done", "{}"));
    run.release();
    waitUntilStored();
    EXPECT_EQ(error(), "Organize finished without a summary. Check Library.");

    service.replaceNext(organizeRoute, Reply::refusal(429, "Try later."));
    store("AI Organize");
    EXPECT_EQ(error(), "Try later.");

    store("AI Organize");
    EXPECT_EQ(notice(), "AI organized 2 knowledge doc(s) & updated Career Memory.");
    EXPECT_EQ(json::decode<OrganizeContextInput>(service.lastRequest(organizeRoute).body).sourceName, "Notes");
    EXPECT_TRUE(chat.notices.lastStoredFolderID.value());
    EXPECT_FALSE(attachments.hasLocalFiles());
}

} // namespace
