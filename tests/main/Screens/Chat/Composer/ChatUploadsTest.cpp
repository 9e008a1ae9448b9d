/*
 * Attaches pictures and a resume in the composer by picking, pasting and dropping, and checks what
 * is uploaded and what the next turn carries. Uploads run on their own before the turn is sent, so
 * the tests hold or refuse single ones to see what becomes of the limit, the Send button and the
 * conversation meanwhile. Both fixtures build on ComposerFixture and read the uploads back from
 * the requests that the service recorded.
 */
#include "ComposerFixture.h"
#include "support/TestProcess.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

struct ChatImagesTest : testing::Test, ComposerFixture {
    static inline const std::string uploadRoute = "POST /api/chat/images/upload";

    qsizetype imageCount() const { return attachments.attachedImages.value().size(); }

    void paste(const QImage &image)
    {
        QGuiApplication::clipboard()->setImage(image);
        // The shortcut goes to whatever has the focus, so the composer is clicked first.
        window.click(entry);
        window.press(QKeySequence::Paste);
    }

    // The index counts uploads in the order in which the service got them, not the files that were
    // picked.
    QColor uploadedColor(int index) const
    {
        const auto bytes = QByteArray::fromStdString(service.requests(uploadRoute).at(index).formPart("file")->content);
        return QImage::fromData(bytes, "JPEG").pixelColor(10, 10);
    }
};

// JPEG loses detail, so the differences of the three channels may add up to 29. The copy into a
// QColor lets the test pass names such as Qt::white.
MATCHER_P(IsCloseTo, color, "")
{
    const QColor wanted = color;
    return qAbs(arg.red() - wanted.red()) + qAbs(arg.green() - wanted.green()) + qAbs(arg.blue() - wanted.blue()) < 30;
}

TEST_F(ChatImagesTest, EveryFormatGoesUpAsJpegAndWithTheNextTurn)
{
    const QString fixtures = testFile("main/Screens/Chat/Composer/fixtures");
    // The limit of four applies to the files as picked, so the fifth is left out even though the
    // broken one yields no picture: three remain. The transparent one turns white, since JPEG has
    // no transparency.
    pick("Upload Photos",
        {fixtures + "/blue.heic", fixtures + "/blue.webp", folder.write("broken.png"),
            writeImage("clear.png", Qt::transparent), writeImage("fifth.png")});
    waitUntilAttached();

    ASSERT_EQ(imageCount(), 3);
    EXPECT_THAT(uploadedColor(0), IsCloseTo(QColor(0x2060C0)));
    EXPECT_THAT(uploadedColor(1), IsCloseTo(QColor(0x2060C0)));
    EXPECT_THAT(uploadedColor(2), IsCloseTo(Qt::white));
    EXPECT_EQ(error(), "");

    const ChatImage second = attachments.attachedImages.value()[1].attachment;
    // The last is removed first, so that index 0 still means the first picture.
    window.click("Remove Image", 2);
    window.click("Remove Image", 0);
    window.click("Send");
    EXPECT_THAT(answeredTurn().images, testing::ElementsAre(second));
}

TEST_F(ChatImagesTest, OverlappingPastesKeepTheLimitAndHoldBackTheTurn)
{
    const standin::HeldReply first = service.holdNext(uploadRoute);
    window.fill(entry, "What are these?");
    // The held upload already takes up a place: three others finish, and the fifth paste is
    // refused at once.
    for (int count = 0; count < 5; ++count)
        paste(filled(Qt::red));
    EXPECT_EQ(error(), "Up to 4 images per message.");
    ASSERT_EVENTUALLY(imageCount() == 3);

    // Return must not send the turn while a picture is still on its way.
    window.press(Qt::Key_Return);
    EXPECT_FALSE(chat.turns.streaming);
    EXPECT_FALSE(window.find("Send"));

    first.release();
    waitUntilAttached();
    window.press(Qt::Key_Return);
    EXPECT_EQ(answeredTurn().images.size(), 4);
    EXPECT_EQ(service.requestCount(uploadRoute), 4);
}

TEST_F(ChatImagesTest, APasteComesIntoSightInAFullStrip)
{
    window.resize({480, 700});
    // Six files fill the strip of the narrow window, so the picture added after them is seen only
    // if the strip scrolls to it.
    drop(writeNotes(6));
    paste(filled(Qt::red));
    ASSERT_EVENTUALLY(imageCount() == 1);
    ASSERT_EVENTUALLY(!window.get("Remove Image").visibleRegion().isEmpty());
}

TEST_F(ChatImagesTest, ARefusedUploadEndsItsBatchAndFreesItsRoom)
{
    const QStringList images{writeImage("1.png"), writeImage("2.png"), writeImage("3.png"), writeImage("4.png")};
    service.replaceNext(uploadRoute, standin::Reply::json(R"({"url": "/one", "mime_type": "image/jpeg"})"));
    // The first picture goes up and the second is refused, which ends the batch: the third and
    // fourth are not tried.
    service.replaceNext(uploadRoute, standin::Reply::refusal(413, "Too large."));
    drop(images);
    EXPECT_EQ(imageCount(), 1);
    EXPECT_EQ(error(), "Too large.");

    // One place is taken and three are free again, so three of these four files complete the
    // limit.
    drop(images);
    EXPECT_EQ(imageCount(), 4);
    EXPECT_EQ(error(), "");
}

TEST_F(ChatImagesTest, AModelWithoutVisionTakesNoneAndSendsNone)
{
    paste(filled(Qt::red));
    waitUntilAttached();
    chat.models.selectedModelID = "sample/scribe";
    EXPECT_TRUE(window.shows("Remove images or switch"));
    EXPECT_FALSE(window.isEnabled("Send"));

    paste(filled(Qt::red));
    EXPECT_TRUE(error().endsWith("Switch to a vision model or Auto."));
    // Of a mixed drop only the picture is turned away, and the note is still attached.
    drop({writeImage("photo.png"), folder.write("plan.md")});
    EXPECT_TRUE(error().endsWith("to attach images."));
    EXPECT_EQ(attachments.relativePaths(), QStringList{"plan.md"});
    EXPECT_EQ(service.requestCount(uploadRoute), 1);
}

struct ChatResumeTest : testing::Test, ComposerFixture {
    static inline const std::string uploadRoute = "POST /api/chat/conversations/*/resume-attachments/*";
};

TEST_F(ChatResumeTest, CreatesAConversationForTheFileAndKeepsItWhenAnotherIsRefused)
{
    // The ending is matched without regard to case. The longer ".markdown" further down goes up as
    // plain text.
    pick("Attach Resume", {folder.write("cv.MD", "# Nora")});
    waitUntilAttached();
    const std::optional<ChatResumeAttachment> resume = attachments.pendingResumeAttachment.value();
    ASSERT_TRUE(resume);
    EXPECT_TRUE(window.shows("cv.MD"));
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("file")->contentType, "text/markdown");
    // The upload needs a conversation to belong to, so one is created, listed first and made
    // active.
    EXPECT_EQ(app.activeConversationID.value(), app.user().conversations.items.value().first().id);

    service.replaceNext(uploadRoute, standin::Reply::refusal(400, "Not a resume."));
    pick("Attach Resume", {folder.write("other.markdown")});
    waitUntilAttached();
    EXPECT_EQ(error(), "Not a resume.");
    EXPECT_EQ(service.lastRequest(uploadRoute).formPart("file")->contentType, "text/plain");

    // The refused second file leaves the first one in place, and the turn uses the conversation
    // already created.
    EXPECT_EQ(ask("Review it").resumeAttachmentId, resume->id);
    EXPECT_EQ(service.requestCount(creationRoute), 1);
}

TEST_F(ChatResumeTest, AFileThatCannotBeReadSaysWhyAndSendsNothing)
{
    // The path is named but nothing is written there, so reading it fails before any request.
    pick("Attach Resume", {folder.path("gone.pdf")});
    ASSERT_EVENTUALLY(!error().isEmpty());
    EXPECT_FALSE(attachments.pendingResumeAttachment.value());
    EXPECT_EQ(service.requestCount(uploadRoute), 0);
}

TEST_F(ChatResumeTest, StaysBehindWithTheConversationThatItWasUploadedTo)
{
    const QString other = addConversation("Elsewhere");
    pick("Attach Resume", {folder.write("cv.txt")});
    ASSERT_EVENTUALLY(window.shows("cv.txt"));

    openConversation(other);
    EXPECT_EQ(ask("Review it").resumeAttachmentId, std::nullopt);
}

TEST_F(ChatResumeTest, NeverReachesAConversationChosenMeanwhile)
{
    const QString other = addConversation("Elsewhere");
    // The user moves on at each of the two steps. If the conversation is still being created, the
    // file must not go up at all. If the upload is already under way, its result is dropped. Hence
    // one upload in two rounds.
    for (const std::string &route : {creationRoute, uploadRoute}) {
        app.startNewChat();
        const standin::HeldReply held = service.holdNext(route);
        pick("Attach Resume", {folder.write("cv.txt")});
        ASSERT_EVENTUALLY(held.reached());

        openConversation(other);
        held.release();
        waitUntilAttached();
        EXPECT_EQ(app.activeConversationID.value(), other);
        EXPECT_FALSE(attachments.pendingResumeAttachment.value());
    }
    EXPECT_EQ(service.requestCount(uploadRoute), 1);
}

} // namespace
