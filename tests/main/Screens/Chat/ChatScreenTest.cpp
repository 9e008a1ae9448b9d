#include "ChatFixture.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "Platform/Clipboard.h"
#include "Screens/Chat/ChatScreen.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/TestClock.h"

#include <QBuffer>
#include <QTest>

using standin::event;
using standin::Reply;

namespace {

const QString entry = "Ask your AI career coach, or drop files here…";
const QString thumbnail = "Click to open full image";

// ChatFixture is a base, so its chat is built before the window and destroyed after it. The page
// holds a pointer to that chat and depends on this order.
struct ChatScreenTest : testing::Test, ChatFixture {
    WindowDriver window{chatPage(&chat), {740, 620}};

    void submit(const QString &question)
    {
        window.fill(entry, question);
        window.press(Qt::Key_Return);
    }

    /// The middle of the thumbnail with this index.
    QColor thumbnailColor(int index) const
    {
        return window.picture().pixelColor(window.boundsOf(thumbnail, index).center());
    }

    /// Leaves pictures of the same state in English on light and in Chinese on dark.
    void screenshots(const QString &name)
    {
        window.screenshot("chat-" + name);
        interfaceLanguage() = "zh";
        DesktopAppearance::apply("dark");
        window.screenshot("chat-" + name + "-zh");
        // The tests look widgets up by their English text, so the language has to be put back
        // before the next step.
        interfaceLanguage() = "en";
        DesktopAppearance::apply("light");
    }
};

// One colour all over lets a single pixel tell which picture is shown. The shape is not square, so
// a square thumbnail cannot be the picture merely scaled down.
Reply pictureIn(const QColor &color)
{
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(color);
    QBuffer file;
    picture.save(&file, "PNG");
    return Reply::bytes(file.data().toStdString(), "image/png");
}

} // namespace

TEST_F(ChatScreenTest, APillChoosesItsSkillAndFillsOnlyAnEmptyComposer)
{
    const QString prompt = "Review and sharpen the project impact in my latest resume";
    // Spaces alone count as an empty composer, so the first pill may write its prompt. The second
    // finds that prompt there and changes only the skill.
    window.fill(entry, "  ");
    window.click("Polish Resume");
    window.click("Web Apply");
    EXPECT_TRUE(window.shows(prompt));
    EXPECT_FALSE(window.isSelected("Polish Resume"));
    screenshots("welcome");
    // A click on the pill that is already chosen takes the choice back.
    window.click("Web Apply");
    EXPECT_EQ(chat.context.selectedSkillID.value(), "");

    // The composer still holds the resume prompt, so the turn goes out with that text and the
    // skill of the last pill.
    window.click("Career Plan");
    window.click("Send");
    const ChatTurn sent = answeredTurn();
    EXPECT_EQ(sent.message, prompt);
    EXPECT_EQ(sent.skill, u"career_advice"_s);
    ASSERT_EVENTUALLY(window.shows("sample answer"));
    EXPECT_TRUE(window.hasFocus(entry));
}

TEST_F(ChatScreenTest, ToolsAreListedWhileTheyRunAndAfterwardsOnRequest)
{
    const auto reply = holdAnswer();
    submit("What do they pay?");
    EXPECT_TRUE(window.shows("Thinking…"));
    // The starts come as b, a, c but the list shows a, b, c, in the order of the ids. A known name
    // gets a readable label, an unknown one is shown as it is, and a tool without a name is called
    // "Tool".
    reply.send(event("tool_start", R"({"id": "b", "name": "mcp_lookup"})")
        + event("tool_start", R"({"id": "a", "name": "web_search"})") + event("tool_start", R"({"id": "c"})")
        + event("tool_result", R"({"id": "a"})") + event("tool_result", R"({"id": "b", "error": "timeout"})"));
    ASSERT_EVENTUALLY(window.shows("· timeout"));
    EXPECT_TRUE(window.texts().join('|').contains("Using tools…|Web Search|mcp_lookup|· timeout|Tool|"));
    EXPECT_TRUE(window.find("Succeeded") && window.find("Failed") && window.find("Running"));
    screenshots("tools");

    reply.send(content("About **ninety**"));
    ASSERT_EVENTUALLY(window.shows("About ninety"));
    // The first text ends the waiting line, but the answer is still open, so it cannot be
    // regenerated yet.
    EXPECT_FALSE(window.shows("Thinking…") || window.shows("Regenerate"));

    window.click("Stop");
    EXPECT_TRUE(window.shows("Response interrupted") && window.shows("About ninety"));
    EXPECT_FALSE(window.shows("Web Search"));
    // Once the answer has ended, the tools are folded behind their count and have to be opened.
    window.click("Tool calls · 3");
    // Index 1 is the second match: b failed by its own result, and c, which was still running,
    // counts as failed once the answer is stopped.
    EXPECT_TRUE(window.find("Failed", 1));
    EXPECT_FALSE(window.find("Running"));
    screenshots("stopped");
}

TEST_F(ChatScreenTest, CopiesTheSourceOfAMessageAndRegeneratesTheLatestAnswer)
{
    scriptAnswer(content("Be **brief**"));
    submit("<b>Advice</b>");
    answeredTurn();
    // The user's own words are shown as typed, with the tags as text and not as bold type.
    EXPECT_TRUE(window.shows("<b>Advice</b>"));
    {
        // Time moves only by hand within this block. The waits that come after it need the real
        // clock again.
        TestClock clock;
        window.click("Copy");
        EXPECT_EQ(clipboardText(), "<b>Advice</b>");
        clock.advance(1s);
        // The button of the question now reads "Copied", so the one "Copy" left is that of the
        // answer.
        window.click("Copy");
        EXPECT_EQ(clipboardText(), "Be **brief**");
        // Each label lasts two seconds from its own click. At 2.999 s the question's has lapsed at
        // 2 s, while the answer's, clicked at 1 s, has one millisecond to go.
        clock.advance(1999ms);
        EXPECT_EQ(window.texts().count("Copied"), 1);
        clock.advance(1ms);
        EXPECT_FALSE(window.shows("Copied"));
    }

    scriptAnswer(content("Be bold"));
    window.click("Regenerate");
    ASSERT_EVENTUALLY(window.shows("Be bold") && !chat.turns.streaming);
    // Regenerating asks the same question in a new turn below the old one, and only the latest
    // answer offers it again.
    EXPECT_EQ(window.texts().count("<b>Advice</b>"), 2);
    EXPECT_EQ(window.texts().count("Regenerate"), 1);
}

TEST_F(ChatScreenTest, FollowsTheAnswerUntilTheUserScrollsAway)
{
    const auto reply = holdAnswer();
    submit("Tell me all");
    // Eighty paragraphs are far taller than the window, so the list has to scroll by itself to
    // keep the end in sight.
    reply.send(content(u"A paragraph.\n\n"_s.repeated(80) + "First end"));
    ASSERT_EVENTUALLY(window.shows("First end"));
    EXPECT_FALSE(window.shows("Jump to Bottom"));

    // The driver finds a widget by its whole text, so the text is read from the window first.
    const QString shown = window.texts().filter("First end").first();
    const QWidget &markdown = window.get(shown);
    window.wheel(shown, -5);
    ASSERT_EVENTUALLY(window.shows("Jump to Bottom"));
    // The place is taken in the window's coordinates. If the list still followed the answer, the
    // text added below would move it.
    const QPoint before = markdown.mapTo(&window.window(), QPoint());
    reply.send(content("\n\nSecond end") + event("done"));
    ASSERT_EVENTUALLY(window.shows("Second end") && window.shows("Regenerate"));
    EXPECT_EQ(markdown.mapTo(&window.window(), QPoint()), before);
    screenshots("scrolled");

    window.click("Jump to Bottom");
    // The button stands at the end of the answer, so once it lies above the composer the end is in
    // sight.
    ASSERT_EVENTUALLY(window.boundsOf("Regenerate").bottom() < window.boundsOf(entry).top());
}

TEST_F(ChatScreenTest, RemoteImagesLoadWithoutTheTokenAndOpenInTheBrowser)
{
    FakeLauncher browser;
    // The redirect gives a complete address under the name localhost, with the service's own port,
    // so that the second request arrives here too.
    const std::string otherHost = "https://localhost:" + std::to_string(service.port());
    service.replaceAlways("/pictures/red", pictureIn(Qt::red));
    service.replaceAlways("/pictures/moved", Reply::redirect(otherHost + "/pictures/blue"));
    service.replaceAlways("/pictures/blue", pictureIn(Qt::blue));
    service.replaceAlways("/pictures/broken", Reply::bytes("no picture", "image/png"));
    // The addresses come with white space around a path, blank, complete, and without a leading
    // slash. The blank one gets no thumbnail, which leaves the broken picture as the third, at
    // index 2.
    scriptAnswer(event("image", R"(" /pictures/red?size=large\n")") + event("image", R"(" ")")
        + event("image", '"' + service.url() + "/pictures/moved\"") + event("image", R"("pictures/broken")"));
    ask("Draw it");

    ASSERT_EVENTUALLY(thumbnailColor(0) == Qt::red && thumbnailColor(1) == Qt::blue);
    // The stored thumbnail is square although the picture is 600 by 400. Asking for it here must
    // not fetch the picture again, as the count of one below shows.
    ASSERT_EVENTUALLY(chat.remoteImages.thumbnail(service.baseURL().resolved({"/pictures/red?size=large"}), 220)
                          ->picture.value()
                          .size()
        == QSize(220, 220));
    EXPECT_EQ(service.requestCount("/pictures/red"), 1);
    EXPECT_FALSE(service.lastRequest("/pictures/red").header("Authorization"));
    EXPECT_FALSE(window.find(thumbnail, 3));
    screenshots("images");

    // A picture that could not be decoded keeps its place and can still be opened, at its address
    // resolved against the service.
    window.click(thumbnail, 2);
    EXPECT_EQ(browser.opened, QList{service.baseURL().resolved({"/pictures/broken"})});
}

TEST_F(ChatScreenTest, ALinkThatShowsAnotherAddressOpensNothingUntilTheUserHasSeenTheRealOne)
{
    FakeLauncher browser;
    const QString shown = "https://bank.example/login";
    // The escaped slash has to survive both the question to the user and the launch, since
    // decoding it would change the address.
    const QString real = "https://elsewhere.test/login?next=%2Faccount";
    scriptAnswer(content(u"[%1](%2)"_s.arg(shown, real)));
    ask("Where do I sign in?");
    ASSERT_EVENTUALLY(window.shows(shown));

    // The message is nothing but the link, so a point just inside its top left corner lies on the
    // link's first letters. The middle of a wide widget might miss them.
    const QPoint onTheLink = window.boundsOf(shown).topLeft() + QPoint(8, 8);
    window.clickAt(onTheLink);
    ASSERT_TRUE(window.shows("Open This Link?"));
    EXPECT_TRUE(window.shows(real));
    screenshots("link-confirmation");
    window.click("Cancel");
    ASSERT_EVENTUALLY(!window.shows("Open This Link?"));
    EXPECT_TRUE(browser.opened.isEmpty());

    // Cancelling must not count as consent: the same link asks again, and only "Open" launches the
    // browser.
    window.clickAt(onTheLink);
    window.click("Open");
    EXPECT_EQ(browser.opened, QList{QUrl(real)});
}

TEST_F(ChatScreenTest, TheUsersMessagesShowWhatWasAttachedToThem)
{
    service.replaceAlways("/stored", pictureIn(Qt::darkCyan));
    const ChatResumeAttachment saved{.name = "Nora CV.pdf", .resumeId = "r1"};
    const QImage preview = QImage::fromData(QByteArray::fromStdString(pictureIn(Qt::darkYellow).body));
    // The messages are put straight into the model to show three cases. The first has a photo but
    // no picture to show, so it says "Image attached". The second has a stored picture, which
    // takes the place of those words. The third has local previews, which take precedence over its
    // stored address, so there is only one remote thumbnail.
    chat.conversation.messages = QList<DesktopChatMessage>{
        {.id = "1", .role = "user", .hasPhoto = true, .resumeAttachment = saved},
        {.id = "2", .role = "candidate", .content = "Stored", .hasPhoto = true, .imageUrls = {"/stored"}},
        {.id = "3", .role = "user", .localPreviews = {preview, preview}, .imageUrls = {"/stored"}},
    };
    ASSERT_EVENTUALLY(window.find(thumbnail) && thumbnailColor(0) == Qt::darkCyan);
    EXPECT_FALSE(window.find(thumbnail, 1));
    EXPECT_TRUE(window.shows("Nora CV.pdf") && window.shows("Saved"));
    EXPECT_EQ(window.texts().count("Image attached"), 1);
    // The role "candidate" is placed on the right like "user".
    EXPECT_GT(window.boundsOf(thumbnail).left(), window.window().width() / 2);
    screenshots("attachments");
}

TEST_F(ChatScreenTest, ARefusedTitleStaysInThePopoverForAnotherTry)
{
    EXPECT_FALSE(window.find("Rename Chat"));
    openConversation(addConversation("Old title"));
    window.click("Rename Chat");
    EXPECT_TRUE(window.shows("Old title"));
    // A title of spaces alone cannot be saved.
    window.fill("Enter conversation title", "  ");
    EXPECT_FALSE(window.isEnabled("Save"));

    // Only the next rename is refused, so "Save" further down gets the service's usual answer with
    // the same title.
    service.replaceNext("PATCH /api/chat/conversations/*", Reply::refusal(500, "Try later."));
    window.fill("Enter conversation title", "New title");
    window.press(Qt::Key_Return);
    // In the popover, and in the banner that it may cover.
    ASSERT_EVENTUALLY(window.texts().count("Try later.") == 2);
    screenshots("rename");
    window.click("Save");
    ASSERT_EVENTUALLY(!window.shows("Rename Conversation"));
    EXPECT_TRUE(window.shows("New title"));
    EXPECT_FALSE(window.shows("Try later."));
}

TEST_F(ChatScreenTest, EachBannerClosesByItselfAndTheStoreNoticeLeadsToTheLibrary)
{
    chat.notices.errorMessage = verbatim("It went wrong.");
    chat.attachments.replaceLocalFiles("Notes", sampleFiles(13));
    chat.notices.storeNoticeMessage = verbatim("Stored.");
    chat.notices.lastStoredFolderID = u"folder"_s;
    app.sidebarCollapsed = true;
    screenshots("banners");

    // The banners stand in a fixed order, and the second "Dismiss" belongs to the notice about the
    // thirteen files.
    window.click("Dismiss", 1);
    EXPECT_FALSE(window.shows("13 attached"));
    // The link changes the section, hands the folder's id to the library and closes its own
    // notice. The error is left for the user to close.
    window.click("Open Library →");
    EXPECT_EQ(app.section.value(), WorkspaceSection::library);
    EXPECT_EQ(app.libraryTargetDocID.value(), u"folder"_s);
    EXPECT_FALSE(window.shows("Stored."));
    EXPECT_TRUE(window.shows("It went wrong."));
}

TEST(ChatInTheMainWindow, AnAnswerGoesOnBehindAnotherSectionAndNothingOutlastsSigningOut)
{
    ApplicationFixture application;
    WindowDriver &window = application.window;
    const auto reply = application.service.streamNext(ChatFixture::turnRoute);
    window.fill(entry, "Go on");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(reply.reached());

    // Leaving the chat's section must not end the stream, whose reply is still open.
    window.click("Resumes");
    // With the earlier requests forgotten, a request for the list can only be a new one. It
    // follows the end of the answer, so it shows that the unseen answer was taken to its end.
    application.service.forgetRequests();
    reply.send(ChatFixture::content("Written unseen") + event("done"));
    ASSERT_EVENTUALLY(application.service.requestCount("GET /api/chat/conversations") > 0);
    // Selecting the conversation that is already active brings the chat back into view.
    application.app.selectConversation(*application.app.activeConversationID.value());
    ASSERT_EVENTUALLY(window.shows("Written unseen"));

    // Signing out has to clear both the draft and the messages, or the next account would find
    // them in its own chat.
    window.fill(entry, "Private draft");
    application.app.logout();
    application.signIn(application.service.signIn("other@example.com"));
    ASSERT_EVENTUALLY(window.find(entry));
    EXPECT_FALSE(window.shows("Private draft") || window.shows("Written unseen"));
}

namespace {

/// An answer of a thousand paragraphs, well over what is laid out at once, each word of which says where it stands:
/// "p12w3" is the fourth of the 13th.
QString numberedParagraphs(int count)
{
    QStringList all;
    for (int paragraph = 0; paragraph < count; ++paragraph) {
        QStringList words;
        // Lengths run from 30 to 150 words and repeat every five paragraphs, so heights differ.
        // Paragraph 12 has (12 % 5 + 1) * 30 = 90 words.
        for (int word = 0; word < (paragraph % 5 + 1) * 30; ++word)
            words.append(u"p%1w%2"_s.arg(paragraph).arg(word));
        all.append(words.join(u' '));
    }
    return all.join(u"\n\n"_s);
}

/// The paragraph and the word that start the line at the top of the answer's sight, the first line that shows the
/// greater part of itself, which a double click there selects.
std::pair<int, int> wordAtTopOf(const ui::ScrollArea &list, DesktopMarkdownView &answer)
{
    // As the window shows it: laid out after what was measured last.
    ui::settle();
    // The list must be an ancestor of the answer for mapFrom to work. Twelve pixels down is the
    // point that decides which line counts as the top one.
    const QPoint top = answer.mapFrom(&list, QPoint(0, 12));
    // Only the height is taken from the list. Two pixels in from the answer's own left edge hits
    // the first word of the line.
    const QPoint at(2, top.y());
    QTest::mouseDClick(&answer, Qt::LeftButton, {}, at);
    const QString word = answer.selectedText();
    // A single click drops the selection again, so that reading the place leaves the answer as it
    // was.
    QTest::mouseClick(&answer, Qt::LeftButton, {}, at);
    // For "p12w3" the w is at 3, which gives 12 and 3. A w missing or right after the p, or a
    // selection that is no such word, gives -1 twice, which the caller's loop takes as not deep
    // enough.
    const qsizetype w = word.indexOf(u'w');
    if (!word.startsWith(u'p') || w < 2)
        return {-1, -1};
    return {word.sliced(1, w - 1).toInt(), word.sliced(w + 1).toInt()};
}

/// The widths that a widget is given, one after the other.
class Widths : public QObject {
public:
    explicit Widths(QWidget &widget) { widget.installEventFilter(this); }
    QList<int> seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        const int width = static_cast<QResizeEvent *>(event)->size().width();
        // A change of height alone also sends a resize, so a width equal to the last one is left
        // out.
        if (seen.isEmpty() || seen.last() != width)
            seen.append(width);
        // The event is only watched: returning true would keep it from the widget, which would
        // then not lay itself out.
        return false;
    }
};

} // namespace

// A reader in the middle of a long answer who opens the file preview panel keeps their place: the chat narrows, as the
// panel slides in, through every width between, and the line at the top of sight is the one that holds the word that
// started it.
TEST(ChatInTheMainWindowOnDesktop, OpeningThePreviewPanelKeepsTheLineAtTheTopOfALongAnswer)
{
    ApplicationFixture application;
    WindowDriver &window = application.window;
    window.resize({980, 660});
    const auto reply = application.service.streamNext(ChatFixture::turnRoute);
    window.fill(entry, "A long answer?");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(reply.reached());
    const QString text = numberedParagraphs(1500);
    // The text must be well over the limit, or it would be laid out in one go and leave nothing to
    // measure later.
    ASSERT_GT(text.size(), 4 * ui::longestLaidOutAtOnce);
    reply.send(ChatFixture::content(text) + event("done"));
    ASSERT_EVENTUALLY(window.shows("Regenerate"));

    auto *answer = window.window().findChild<DesktopMarkdownView *>();
    ASSERT_NE(answer, nullptr);
    ui::ScrollArea *list = nullptr;
    for (QWidget *widget : window.window().findChildren<QWidget *>()) {
        auto *area = dynamic_cast<ui::ScrollArea *>(widget);
        if (area && area->isAncestorOf(answer))
            list = area;
    }
    ASSERT_NE(list, nullptr);
    // The reader goes down while the answer is still being measured: into a paragraph not laid out yet, with a slice
    // of the measuring before the paint, which takes the place in sight as it is then, and deep into it.
    std::pair<int, int> top;
    // Steps 3 to 9 try 30 to 90 percent of the way down, until the top line starts at word 30 or
    // later. A paragraph of 30 words ends at word 29 and can never qualify.
    for (int step = 3; top.second < 30; ++step) {
        ASSERT_LT(step, 10);
        list->scrollTo(list->maximumPosition() * step / 10);
        ui::settle();
        ui::ScrollArea::keepInSight(*answer, [] {});
        QTest::qWait(50);
        top = wordAtTopOf(*list, *answer);
    }
    // The case under test needs the panel to open before the measuring is done. If it had
    // finished, the checks below would prove less.
    ASSERT_TRUE(answer->isMeasuring());
    const auto [paragraph, word] = top;
    const int before = answer->width();

    Widths widths(*answer);
    window.click("Open File Preview Panel");
    ASSERT_EVENTUALLY(!window.find("Open File Preview Panel"));
    // The button goes before the panel has come to rest. The wait lets the widths in between pass,
    // and the measuring they cause is awaited next.
    QTest::qWait(1000);
    ASSERT_EVENTUALLY(!answer->isMeasuring());
    // Without a narrower answer no line would have been broken anew.
    ASSERT_LT(answer->width(), before);
    const auto [shownParagraph, shownWord] = wordAtTopOf(*list, *answer);
    const std::string path = testing::PrintToString(widths.seen);
    EXPECT_EQ(shownParagraph, paragraph) << "through " << path;
    // The line that held the word, or the one that holds it now: broken anew at a narrower width, that line may put
    // the word on the second of the two it became.
    EXPECT_LE(shownWord, word) << "through " << path;
    // With word 40 at the top before, 29 to 40 may start the line now: about one line's words of
    // room.
    EXPECT_GT(shownWord, word - 12) << "through " << path;
}

namespace {

/// The main window with one chat open, named by the service after its first question. The chat list's reply can be
/// held, as a slow network holds it.
struct ChatListInTheMainWindow : testing::Test, ApplicationFixture {
    static inline const std::string listRoute = "GET /api/chat/conversations";
    static inline const QString firstTitle = "Salary talks in Berlin, and what to say…";

    ChatListInTheMainWindow()
    {
        ask("Salary talks in Berlin, and what to say about my current pay");
        EXPECT_TRUE(waitUntil([this] { return window.texts().count(firstTitle) == 2; })) << "in the list and heading";
    }

    /// Sends a question, and returns once its answer has ended.
    void ask(const QString &question)
    {
        // The count is taken before sending. "Stop" is also absent before the turn starts, so
        // waiting for it alone could return too early.
        const std::size_t turns = service.requestCount(ChatFixture::turnRoute);
        window.fill(entry, question);
        window.press(Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return service.requestCount(ChatFixture::turnRoute) > turns; }));
        EXPECT_TRUE(waitUntil([&] { return !window.find("Stop"); }));
    }

    /// A reply of the list that has been written and taken, or dropped by the client.
    bool listIsLoaded() const { return !app.user().conversations.list.loading; }
};

TEST_F(ChatListInTheMainWindow, ARenameMadeWhileTheListLoadsOutranksItsLateReply)
{
    const auto late = service.holdNext(listRoute);
    // The end of this answer makes the app ask for the list again, and that request is the one
    // held.
    ask("Go on");
    ASSERT_EVENTUALLY(late.reached());

    window.click("Rename Chat");
    window.fill("Enter conversation title", "Offer in Munich");
    window.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(window.texts().count("Offer in Munich") == 2);

    // The reply left the service before the rename.
    late.release();
    // The late reply has to be taken in before the titles are compared, or the check would pass
    // without testing it.
    ASSERT_EVENTUALLY(listIsLoaded());
    EXPECT_EQ(window.texts().count("Offer in Munich"), 2) << "in the list and heading";
    EXPECT_FALSE(window.shows(firstTitle));
}

TEST_F(ChatListInTheMainWindow, AChatStartedWhileTheListLoadsStaysListedWhicheverReplyComesLast)
{
    struct NewChat {
        QString question, title;
        bool lateReplyFirst;
    };
    const QList<NewChat> newChats{{"Negotiating a signing bonus after a verbal offer from Larkspur",
                                      "Negotiating a signing bonus after a…", false},
        {"A counter-offer from my manager, and whether to stay in Lisbon", "A counter-offer from my manager, and…",
            true}};
    // The second round goes on in the chat that the first one started. Both need a list reply that
    // was asked for before their new chat existed.
    for (const auto &[question, title, lateReplyFirst] : newChats) {
        SCOPED_TRACE(lateReplyFirst ? "the late reply comes during the first answer" : "after the first answer");
        const auto late = service.holdNext(listRoute);
        ask("Go on");
        ASSERT_EVENTUALLY(late.reached());

        window.click("New Chat");
        if (lateReplyFirst) {
            // Holding the turn keeps the new chat in its first answer while the old list arrives.
            const auto answer = service.holdNext(ChatFixture::turnRoute);
            window.fill(entry, question);
            window.press(Qt::Key_Return);
            ASSERT_EVENTUALLY(answer.reached());
            late.release();
            ASSERT_EVENTUALLY(listIsLoaded());
            // Until its first answer has ended it has the service's first title: the sidebar's entry, its row and
            // its heading say "New Chat".
            EXPECT_EQ(window.texts().count("New Chat"), 3);
            answer.release();
            ASSERT_EVENTUALLY(!window.find("Stop"));
        } else {
            ask(question);
        }
        // The new title has to be there before the late reply, in the round where that is still
        // held, so that the check below shows it was not overwritten.
        ASSERT_EVENTUALLY(window.texts().count(title) == 2);
        late.release();
        ASSERT_EVENTUALLY(listIsLoaded());
        EXPECT_EQ(window.texts().count(title), 2) << "in the list and heading";
        // Keeping the new chat must not cost the list its older one.
        EXPECT_TRUE(window.shows(firstTitle));
    }
}

} // namespace
