/*
 * Follows local files into the library by two routes: as text documents in the knowledge base,
 * through a drop, a batch or the file panel, and as uploads that keep their bytes. The tests write
 * files to a scratch folder, hand them to the model, wait for its closing message and then compare
 * the requests the service received with what is listed. Held replies stop a request midway, so
 * that a test can change folders or delete a file while the answer is still outstanding.
 */
#include "LibraryTesting.h"

#include "Domain/UploadedDocument.h"
#include "support/FakeDesktop.h"
#include "support/SampleDocuments.h"
#include "support/ScratchFolder.h"

namespace {

constexpr auto createRoute = "POST /api/knowledge";
constexpr auto uploadRoute = "POST /api/documents/upload";
constexpr auto listRoute = "GET /api/documents";

struct ImportAndUploadTest : testing::Test, LibraryModelFixture {
    // Waiting here means that no first load is still running when a test begins to change the
    // lists.
    ImportAndUploadTest() { await(model->loadAll()); }

    QList<KnowledgeDoc> childrenOf(const std::optional<QString> &parent)
    {
        return await(app.api.repository.knowledge(parent));
    }

    ScratchFolder files;
    FakeFileDialogs dialogs;
};

TEST_F(ImportAndUploadTest, ADroppedFolderBecomesADocumentOverItsFiles)
{
    files.write("Notes/one.md", "# One");
    files.write("Notes/deeper/two.txt", "two");
    files.write("Notes/blank.md", " \n ");
    files.write("Notes/picture.png", "png");
    files.write("Notes/.secret.md", "hidden");

    knowledge().importDropped({files.path("Notes")});
    // Five files were written: the picture and the hidden file are passed over, and the blank one
    // has no text to store, which leaves two.
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Imported 2 document(s) into Knowledge Base."_s);
    EXPECT_EQ(model->dropProgressMessage.value(), QString());
    EXPECT_FALSE(model->busy);

    const QList<KnowledgeDoc> top = childrenOf({});
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top.first().category, u"folder"_s);
    // The folder's own text counts three files, since the blank one was found even though it was
    // not imported.
    EXPECT_EQ(top.first().content, u"# Notes\n\n> 从本地文件夹拖入导入（3 份文件）"_s);
    QStringList titles;
    for (const KnowledgeDoc &doc : childrenOf(top.first().id))
        titles.append(doc.title);
    // "two" lay in a subfolder, yet it hangs directly under the dropped folder: deeper levels are
    // flattened.
    EXPECT_THAT(titles, testing::UnorderedElementsAre("one", "two"));
    const QList<KnowledgeDoc> children = childrenOf(top.first().id);
    const KnowledgeDoc one = *std::ranges::find(children, u"one"_s, &KnowledgeDoc::title);
    // The stored text is a heading from the file name without its suffix, a line naming the source
    // file, and then the original content.
    EXPECT_EQ(one.content, u"# one\n\n> 来源文件：`one.md`\n\n# One"_s);
    EXPECT_EQ(knowledge().docs.value().first().id, top.first().id);
}

TEST_F(ImportAndUploadTest, ADropWithoutDocumentsSendsNothing)
{
    knowledge().importDropped({files.write("photo.png", "png")});
    ASSERT_EVENTUALLY(model->errorMessage.value() == u"No readable document files found."_s);
    EXPECT_TRUE(service.requests(createRoute).empty());
}

TEST_F(ImportAndUploadTest, ADropOfAFileThatAPasswordProtectsSaysSo)
{
    knowledge().importDropped({files.write("offer.docx", lockedDocx())});
    ASSERT_EVENTUALLY(model->errorMessage.value() == u"Word document is password-protected: offer.docx"_s);
    EXPECT_TRUE(service.requests(createRoute).empty());
}

TEST_F(ImportAndUploadTest, TheBatchImportCountsWhatFailedAndKeepsToItsFolder)
{
    const KnowledgeDoc folder = addDocument("Elsewhere");
    const QStringList picked{
        files.write("interview.notes.md", "# Notes"), files.write("empty.md", "  \n"), files.write("plan.txt", "Plan")};
    // Starting from an empty list, an entry found there at the end could only have been put in by
    // the import.
    knowledge().folder.store.items = QList<KnowledgeDoc>();
    const standin::HeldReply held = service.holdNext(createRoute);
    const Running<> import(knowledge().importBatch(picked, std::nullopt));
    ASSERT_EVENTUALLY(!service.requests(createRoute).empty());
    // The user moves on while the first file is being stored.
    knowledge().path = QList{folder};
    held.release();
    ASSERT_EVENTUALLY(import.isFinished());

    // The file of blanks counts as failed but does not stop the batch, as "plan" after it is still
    // stored.
    EXPECT_EQ(model->infoMessage.value(), u"Imported 2 document(s), 1 failed."_s);
    // The import was started for the root, so its documents must not turn up in the list of the
    // folder opened meanwhile.
    EXPECT_TRUE(knowledge().docs.value().isEmpty());
    QStringList titles;
    for (const KnowledgeDoc &doc : childrenOf({})) {
        // The root also holds the "Elsewhere" document, which the category filters out.
        if (doc.category == u"imported"_s)
            titles.append(doc.title);
    }
    // Only the last suffix is cut off, so "interview.notes.md" becomes "interview.notes".
    EXPECT_THAT(titles, testing::UnorderedElementsAre("interview.notes", "plan"));
}

TEST_F(ImportAndUploadTest, ThePanelOffersMarkdownAndImportsAtMostTwenty)
{
    QStringList picked;
    for (int index = 0; index < 25; ++index)
        picked.append(files.write(u"note%1.md"_s.arg(index), "text"));
    dialogs.answers = {picked};
    knowledge().importMarkdown();
    // Of the 25 picked files the first limit reached is 20, and the other five are never sent.
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Imported 20 markdown document(s)."_s);
    EXPECT_EQ(service.requests(createRoute).size(), 20u);

    // Only one answer was prepared for the panel, so this call has no files to import and must
    // send nothing.
    knowledge().importMarkdown();
    ASSERT_EVENTUALLY(!model->busy);
    EXPECT_EQ(service.requests(createRoute).size(), 20u);
}

TEST_F(ImportAndUploadTest, UploadsOpenTheFirstAndSkipWhatIsNotEligible)
{
    files.write("Batch/a.pdf", "%PDF-1.4");
    files.write("Batch/b.md", "# B");
    files.write("Batch/.env", "KEY=1");
    // The sparse file is one byte over the limit and the .env file is hidden, so just the two
    // others in the folder go out.
    model->files.upload({files.path("Batch"), files.writeSparse("huge.bin", UploadedFilesModel::largestFile + 1)});
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Uploaded 2 file(s) to Library."_s);
    const QList<UploadedDocument> listed = model->files.files.items().value();
    ASSERT_EQ(listed.size(), 2);
    // The first to arrive stays open, above which the next was put.
    EXPECT_EQ(model->files.selectedID.value(), listed.last().id);
    std::vector<std::pair<std::string, std::string>> sent;
    for (const standin::Request &request : service.requests(uploadRoute))
        sent.emplace_back(request.formPart("file")->contentType, request.formPart("file")->content);
    // Compared without regard to order, so the test does not depend on how the folder is walked.
    EXPECT_THAT(sent,
        testing::UnorderedElementsAre(
            testing::Pair("text/markdown", "# B"), testing::Pair("application/pdf", "%PDF-1.4")));

    model->files.upload({files.path("Batch/.env")});
    ASSERT_EVENTUALLY(model->errorMessage.value() == u"No eligible files to upload."_s);
}

TEST_F(ImportAndUploadTest, AFileOfTheLargestSizeIsTakenAndOneByteMoreIsRefusedByTheService)
{
    const QString largest = files.writeSparse("largest.bin", UploadedFilesModel::largestFile);
    model->files.upload({largest});
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Uploaded 1 file(s) to Library."_s);

    // Sent past the client's own check, the service refuses it.
    const standin::Reply refused = service.upload(service.account, "/api/documents/upload",
        {{.name = "file",
            .filename = "big.bin",
            .contentType = "application/octet-stream",
            .content = std::string(UploadedFilesModel::largestFile + 1, 'x')}});
    // Status 413 means that the content is too large. With the upload above, it shows that client
    // and service draw the line at the same byte.
    EXPECT_EQ(refused.status, 413);
}

TEST_F(ImportAndUploadTest, AFileIsDeletedOnlyOnceConfirmed)
{
    model->files.upload({files.write("keep.txt", "keep"), files.write("drop.txt", "drop")});
    ASSERT_EVENTUALLY(model->files.files.items().value().size() == 2);
    // Copied before the deletion, which clears the selection that openFile depends on.
    const UploadedDocument open = *model->files.openFile();
    model->files.filePendingDelete = open;
    model->files.deletePending();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Deleted \"%1\"."_s.arg(open.name));
    EXPECT_EQ(model->files.selectedID.value(), std::nullopt);
    EXPECT_EQ(model->files.files.items().value().size(), 1);
    // The service is asked as well, because the model's list alone would not prove that the file
    // is gone there.
    EXPECT_EQ(await(app.api.repository.documents(app.userID.value())).size(), 1);
}

TEST_F(ImportAndUploadTest, AReloadAskedForBeforeADeletionDoesNotBringTheFileBack)
{
    model->files.upload({files.write("drop.txt", "drop")});
    // A load still running could take the held reply that is meant for the reload below.
    ASSERT_EVENTUALLY(model->files.openFile() && !model->loading);
    const UploadedDocument file = *model->files.openFile();
    const standin::HeldReply held = service.holdNext(listRoute);
    const Running<> reload(model->loadAll());
    // The list request must be at the service before the deletion starts, or the reload would be
    // the later of the two and there would be no race to test.
    ASSERT_EVENTUALLY(held.reached());

    model->files.filePendingDelete = file;
    model->files.deletePending();
    ASSERT_EVENTUALLY(model->infoMessage.value() == u"Deleted \"%1\"."_s.arg(file.name));
    held.release();
    ASSERT_EVENTUALLY(reload.isFinished());
    // The older list arrives last, and the model must not let it undo the deletion.
    EXPECT_TRUE(model->files.files.items().value().isEmpty());
    EXPECT_EQ(model->files.selectedID.value(), std::nullopt);
}

} // namespace
