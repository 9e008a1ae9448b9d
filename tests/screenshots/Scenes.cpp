/*
 * Supplies the acts to be pictured: named lists of scenes, each a function that drives a Stage to
 * the state its picture needs. The scenes of an act build on one another, so a dialog opened, a
 * request held or a stream begun in one is often closed, released or continued in the next.
 * Controls are found by their visible text, which is why nearly everything shown is written as a
 * Chinese and English pair and resolved when the scene runs. The helpers above the list hold the
 * scenes that are too long for a line or that several acts share. Scenes that depend on slow work
 * wait for a text or a state that proves it has arrived.
 */
#include "Scenes.h"

#include "Core/TaskAdapters.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Design/Links.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/Settings.h"
#include "Screens/CareerTools/CareerToolsScreen.h"
#include "Screens/JobMarket/JobMarketPane.h"
#include "Screens/Stories/Earnings/EarningsSections.h"
#include "Screens/Stories/QuestionImport/QuestionImportSheet.h"
#include "Screens/Viewer/DesktopDocumentViewer.h"
#include "Services/LocalContext/LocalContextManager.h"
#include "Services/Prompt/Feed.h"
#include "Services/Sound/AudioPermissionFailure.h"
#include "support/SampleDocuments.h"
#include "support/ShownDocument.h"
#include "support/TestProcess.h"

#include <QInputMethodEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

using standin::event;

namespace {

/// A text file in a legacy encoding, as the document readers' tests have it.
QString textFixture(const char *name)
{
    // The name is read as Latin-1, so it has to be plain ASCII like the names passed here; text in
    // other scripts belongs in the name of the copy that a scene writes, such as 名單.csv made from
    // big5.csv.
    return testFile(u"main/Services/Documents/fixtures/text/"_s + QLatin1StringView(name));
}

// The wording serves as the address of the composer: submit() finds the field by it and drop()
// aims at it. It has to match what the composer shows in both languages, or each scene that asks
// something fails to find it.
const Phrase chatField = text("问问 AI 求职助手，或直接拖入桌面文件…", "Ask your AI career coach, or drop files here…");
// Shared by the chat, the live interview and the text viewer's questions.txt. As with the other
// phrases, calling it gives the string for the language in force at that moment, so it must be
// called inside a scene and not kept across a change of language.
const Phrase firstQuestion = text("可以先简单介绍一下你自己吗？", "Could you tell me about yourself?");
// Long enough in both languages to strain the places that show a job's title. The scene that saves
// it waits for the whole string, so the title has to come back from the service unshortened.
const Phrase longJobTitle = text("高级后端工程师（账务与结算平台方向，负责跨境多币种清结算与对账系统）",
    "Senior Backend Engineer, Ledger and Settlement Platform (Cross-Border Multi-Currency Clearing)");
// Entered as a chat's new name, then awaited in full, so the picture is taken only once the
// renaming has reached the interface.
const Phrase longTitle = text("秋招冲刺：支付结算方向的系统设计、行为面与薪资谈判全流程准备计划",
    "Autumn push: system design, behavioural rounds and salary talks for fintech");
// Besides being asked in the interview and in the chat, this is the wording of a question card:
// the cards act waits for it and clicks it. Changing it here means changing the sample card too.
const Phrase secondQuestion =
    text("你会怎么保证一笔支付不会被重复扣款？", "How would you make sure that a payment is never charged twice?");

/// The counters of a host whose header is not pictured: nothing raises them.
QProperty<int> &unraised()
{
    // Static, because the panes keep a reference for as long as they are shown and the scene that
    // made them returns long before. All hosts share this one counter, and hostedOffers() receives
    // it for both of its own, so writing to it would reach each of them.
    static QProperty<int> counter;
    return counter;
}

// Plays in two acts, the live screen and the teleprompter, and in both it needs listening to have
// begun: the scenes before it call options.ready() or startListening().
void interview(Stage &s)
{
    s.hearQuestion(firstQuestion());
    s.say(1,
        text("好的。我做后端开发六年了，最近三年负责结算服务。",
            "Sure. I have been a backend engineer for six years, and I lead our settlement service.")());
    // The second question comes after a finished answer, so the picture holds a whole exchange as
    // well as one still under way.
    s.hearQuestion(secondQuestion());
    // Left as a partial on purpose, to show speech that is still being recognised. In the acts
    // that go on with longHint(), the first thing done there is to end such a partial.
    s.sayPartly(1, text("每个请求都带一个幂等键", "Every request carries an idempotency key")());
    // No sound is being recorded, so the level is handed straight to the callback that the audio
    // source would call.
    s.audio->options.onLevel(1, 0.6);
}

/// An editor holding one paragraph of 100,000 characters, an input method composing in its middle.
void composingInALongParagraph(Stage &s)
{
    // The sentence holds no line break, which keeps all of its repetitions in a single paragraph;
    // a break would split the text into blocks and lose the case being pictured.
    const QString sentence = text("请讲一次你和同事意见不合的经历，以及最后是怎么解决的。",
        "Tell me about a time when you disagreed with a colleague, and how it ended. ")();
    // The division rounds down and the added one makes up for it, so the paragraph never falls
    // short of 100,000 characters. The English sentence has 76 characters with its closing space:
    // 100,000 / 76 is 1,315, one more is 1,316, and that gives 100,016 characters.
    const QString paragraph = sentence.repeated(100'000 / sentence.size() + 1);
    s.turnTo(ui::textEditor(ui::State<QString>(paragraph)).padding(14));
    // The pointer is dereferenced at once, so the editor has to exist in the front window as soon
    // as turnTo() returns; its text may still come later, which the next step waits for.
    auto &editor = *s.front().window().findChild<QTextEdit *>();
    // A QTextDocument counts the separator that ends its last block, so a single paragraph of
    // 100,016 characters reports 100,017. Failing loudly here matters, since the scroll range and
    // the click below would otherwise be worked out on an editor that is still empty.
    if (!waitUntil([&] { return editor.document()->characterCount() == paragraph.size() + 1; }))
        throw std::runtime_error("The paragraph did not arrive.");
    // Half of the scroll range puts the middle of the paragraph in view. The maximum is only
    // meaningful once the text is in the document, hence the wait before it.
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
    // The click gives the editor the focus and sets the caret in the visible middle, where the
    // composed text will appear. clickAt() is given window coordinates, so the centre of the
    // viewport is mapped up to the window first.
    s.front().clickAt(editor.viewport()->mapTo(&s.front().window(), editor.viewport()->rect().center()));
    // An input method marks the text it is still composing, commonly with an underline; the editor
    // draws only the format that the event brings, so the scene has to supply one.
    QTextCharFormat underlined;
    underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    const QString composed = text("面试官", "interviewer")();
    // QInputMethodEvent attributes take int positions while size() is wider. The word has 3
    // characters in Chinese and 11 in English, and both attributes below are derived from this
    // length.
    const auto length = int(composed.size());
    // The string is passed as preedit text, with nothing committed, so it is drawn at the caret
    // without becoming part of the document. The format covers the whole of it, from 0 to length.
    // The cursor stands before the last character, at 2 for the Chinese word and at 10 for
    // "interviewer"; its own length of 1 makes it visible, where 0 would hide it.
    QInputMethodEvent composing(composed,
        {{QInputMethodEvent::TextFormat, 0, length, underlined}, {QInputMethodEvent::Cursor, length - 1, 1, {}}});
    // sendEvent() delivers before it returns, which is what allows the event to live on the stack.
    // A posted event would have to be allocated and handed over to Qt.
    QCoreApplication::sendEvent(&editor, &composing);
}

/// An answer whose one word is longer than a card or the teleprompter lays out.
void longHint(Stage &s)
{
    s.say(0, text("好的。", "Right.")(), "2"); // ends the long partial before, which stays below a hint
    // One unbroken run of 20,000 letters. It must stay longer than Feed::longestShown, since the
    // wait at the end looks for the shortened form.
    const std::string word(20'000, 'w');
    // The reply has to be in place before ask() sends the request that uses it up. It is two lines
    // of JSON, one with the text and one that ends the hint; the raw literal opens the string and
    // the ordinary one after the word closes it, giving {"delta": "So www…w"} and then {"done":
    // true}.
    s.service.replaceNext("POST /api/interviews/live/hint",
        standin::Reply::lines(R"({"delta": "So )" + word + "\"}\n" + R"({"done": true})" + "\n"));
    s.app.ask(text("一个很长的词？", "One long word?")());
    // Expects the hint cut to the limit with an ellipsis after it. "So " takes 3 characters, so
    // the letters fill the limit less 3: if the limit were 500, that would be 497 letters. A
    // change in how the feed shortens text shows up here as a wait that is never met.
    s.waitFor(u"So "_s + QString(Feed::longestShown - 3, u'w') + u'…');
}

void runTools(Stage &s)
{
    // Writes to the stream that the "thinking" scene opened and left in `held`, so it cannot run
    // on its own. Tool a gets a start and a result while b gets only a start, which pictures one
    // finished step beside one still running. The stream is not ended here either: the next scene
    // presses Stop.
    s.held->send(event("tool_start", R"({"id": "a", "name": "web_search"})") + event("tool_result", R"({"id": "a"})")
        + event("tool_start", R"({"id": "b", "name": "get_resume"})"));
}

// An answer of one word of a megabyte, with nowhere to break, as a broken service may stream it.
void answerWithOneLongWord(Stage &s)
{
    // The scene before this one in the act refuses the same endpoint, so the service has to be
    // restored before a new stream is prepared.
    s.recover();
    // The stream is registered ahead of the question, because it answers the next request that
    // matches; after submit() the request could already have been answered in the ordinary way.
    s.held = s.service.streamNext("POST /api/chat/stream");
    s.submit(chatField(), text("一个很长的词？", "One long word?")());
    std::string events;
    // Each payload is a JSON string, which is why the quotes are added by hand. 32 pieces of 32 ×
    // 1,024 letters make 1,048,576, and as no piece holds a space they join into a single word
    // across the events.
    for (int piece = 0; piece < 32; ++piece)
        events += event("content", '"' + std::string(32 * 1024, 'a') + '"');
    // All of the pieces and the closing event leave in one send, so the answer is complete as far
    // as the service is concerned before the wait begins.
    s.held->send(events + event("done"));
    // The button for asking again is taken as the sign that the answer has ended and been laid out
    // far enough to offer its actions.
    s.waitFor(text("重新生成", "Regenerate")());
}

// An answer with a paragraph of Hebrew and one of Arabic, which run right to left and end on the left; and the
// composer holding Arabic.
void answerRightToLeft(Stage &s)
{
    s.recover();
    // `held` is replaced here, so whatever stream an earlier scene kept in it can no longer be
    // written to through the stage.
    s.held = s.service.streamNext("POST /api/chat/stream");
    // The question ends in a paragraph of Hebrew, which runs right to left beside the first.
    s.submit(
        chatField(), text("用希伯来语和阿拉伯语打招呼？", "Greet me in Hebrew and Arabic?")() + u"\nתודה רבה מראש."_s);
    // In the raw literals \n stays as a backslash and a letter, which JSON then reads as a line
    // break; two in a row part the paragraphs in Markdown. A real line break inside the string
    // would not be valid JSON. The English line comes first, so one answer holds paragraphs of
    // both directions.
    s.held->send(event("content",
                     R"("Here is a greeting in each:\n\nשלום עולם, מה שלומך היום? אני כאן כדי לעזור בראיון.\n\n)"
                     R"(مرحبا بالعالم، كيف حالك اليوم؟ أنا هنا لمساعدتك في المقابلة.")")
        + event("done"));
    s.waitFor(text("重新生成", "Regenerate")());
    // type() names no field, so the text goes to whatever has the focus. This relies on the
    // composer keeping it after the question was sent. The text is left unsent, since the picture
    // is to show it in the composer.
    s.window.type(u"مرحبا، أريد التدرب على مقابلة."_s);
}

// A long answer of numbered paragraphs, scrolled to its middle: each width that the answer is pictured at keeps the
// same paragraph at the top.
void answerScrolledToItsMiddle(Stage &s)
{
    s.recover();
    s.held = s.service.streamNext("POST /api/chat/stream");
    s.submit(chatField(), text("一个很长的回答？", "A long answer?")());
    std::string events;
    // Paragraphs are numbered from 0 to 1,499 and vary in length, so they wrap to different
    // heights and a position kept by a mere share of the total height would drift between widths.
    for (int paragraph = 0; paragraph < 1500; ++paragraph) {
        std::string words = "Paragraph " + std::to_string(paragraph) + ".";
        // Each sentence numbered, so that the line at the top can be told from the others at each width.
        for (int sentence = 1; sentence <= (paragraph % 5 + 1) * 6; ++sentence)
            words += " " + std::to_string(paragraph) + "." + std::to_string(sentence)
                + ": we kept the old path beside the new.";
        // The doubled backslashes put the two characters \n into the JSON, not a line break into
        // the event, and the blank line they make when decoded keeps the paragraphs apart in
        // Markdown.
        events += event("content", '"' + words + "\\n\\n\"");
    }
    s.held->send(events + event("done"));
    // The scroll range is read right after this, so the answer has to be complete first; measured
    // earlier, its middle would be the middle of a part.
    s.waitFor(text("重新生成", "Regenerate")());
    // Several widgets in the window may scroll, and nothing here names the conversation's own
    // area. The one with the largest range is taken, which 1,500 paragraphs make sure of. The
    // pointer stays null if the window holds no scroll area, so the conversation must be on show
    // when this runs.
    ui::ScrollArea *list = nullptr;
    for (QWidget *widget : s.window.window().findChildren<QWidget *>()) {
        auto *area = dynamic_cast<ui::ScrollArea *>(widget);
        // dynamic_cast gives null for widgets of other kinds, and the first match is taken
        // whatever its range. With a tie the earlier one is kept.
        if (area && (!list || area->maximumPosition() > list->maximumPosition()))
            list = area;
    }
    // The following scene opens the panel beside this same answer and depends on the position set
    // here, so the two scenes have to stay next to each other.
    list->scrollTo(list->maximumPosition() / 2);
    ui::settle();
}

// The index counts the headings of the bar from 0: the shell act uses 0 for the application's
// menu, 2 for the one with the places to go to and 3 for the window's. Adding a heading before
// these shifts which menu gets pictured.
void openMenu(Stage &s, int index)
{
    auto *bar = s.window.window().findChild<QMenuBar *>();
    // Activating the heading opens its menu without a mouse, so no pointer position has to be
    // worked out. The menu stays open after the scene, and the next one has to call closeMenu().
    bar->setActiveAction(bar->actions().value(index));
}

void closeMenu()
{
    // With no popup open this does nothing, so it may be called whenever one might be. The live
    // act uses it as well, for the menu that the tray scene leaves open.
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
}

void openFileDialog(Stage &s)
{
    // The dialog needs something to list. Writing Portfolio/index.md also makes the folder, so the
    // picture has a directory beside two files.
    for (const char *name : {"Portfolio/index.md", "resume.pdf", "cover-letter.docx"})
        s.files.write(name);
    // The choice finishes only when someone answers the dialog, so it is started without being
    // awaited and its result is dropped; waiting here would keep the scene from ever reaching its
    // picture. The start folder is the stage's own, which keeps the files of the machine out of
    // the picture.
    spawn(discarding(fileDialogs().chooseFiles({.startFolder = s.files.path()})));
}

void streamStudyGuide(Stage &s)
{
    // The star stands for the id of the job, so the scene does not depend on which sample job is
    // open.
    s.held = s.service.streamNext("POST /api/jobs/*/learning");
    // The text is written to the stream before the button is pressed and is there when the request
    // comes. The payload carries its own JSON quotes and stops partway through the second point,
    // as a guide does while it is being written.
    s.held->send(event("content",
        text(R"("## 备考重点\n\n1. **账务一致性**：说明幂等键与对账流程。\n2. 多币种结算")",
            R"("## What to prepare\n\n1. **Ledger consistency**: idempotency keys and reconciliation.\n2. Multi-currency settle")")()
            .toStdString()));
    s.click(text("AI 生成 / 更新学习资料", "Generate Study Guide")());
    // No closing event is sent, so the button keeps its busy wording. The "links" scene ends the
    // stream before it moves on; a scene put between the two would find the guide still being
    // generated.
    s.waitFor(text("生成中…", "Generating…")());
}

void streamOpeningQuestion(Stage &s)
{
    // The scene before has the creation of an interview refused, and the same dialog is still
    // open. Restoring the service lets the same Start button succeed this time.
    s.recover();
    s.held = s.service.streamNext("POST /api/interviews/*/stream");
    // Breaks off in the middle of the sentence. The other part is in answerOpeningQuestion(), and
    // the two have to read as one when joined.
    s.held->send(event(
        "content", text(R"("你好，先请你介绍一下")", R"("Welcome. To begin, could you walk me")")().toStdString()));
    s.click(text("开始面试", "Start")());
    // The name of the interviewer appears with the conversation, which shows that the dialog has
    // given way to it.
    s.waitFor(text("AI 面试官", "Interviewer")());
}

void answerOpeningQuestion(Stage &s)
{
    // Finishes the sentence begun by the scene before, on the same stream. The English part starts
    // with a space because the first ended in a whole word: "could you walk me" and " through a
    // project you led recently?". The Chinese parts join without one.
    s.held->send(
        event("content", text(R"("最近负责的项目。")", R"(" through a project you led recently?")")().toStdString())
        + event("done"));
    // From here on the service answers by itself again, so the reply to the answer below does not
    // need a stream held by hand.
    s.recover();
    // Sending waits for the end of the question.
    s.window.fill(text("输入你的回答，按回车发送…", "Type your answer and press Return…")(),
        text("我负责把结算服务迁移到消息队列。", "I led the move of our settlement service onto a queue.")());
    // Pressed only after the field has been filled and, as noted above it, after the question has
    // ended; the closing event sent at the top is what makes that possible.
    s.click(text("发送", "Send")());
    // The button for completing the interview is awaited because the next scene presses it.
    s.waitFor(text("结束并生成复盘", "Complete & Review")());
}

/// The studio's earnings sections as the studio hosts them, under its banners, with `shown` or what the service has.
ui::View earningsSections(Workspace &app, std::optional<StoryEarnings> shown = {})
{
    using namespace ui;
    // `shown` is copied into the function but `app` is held by reference, so the workspace has to
    // outlive the view. Each time the view is built, a new host with a fresh model and empty
    // banners is made.
    return [&app, shown]() -> View {
        struct Host {
            // The model is given both banner messages when it is made and writes its news into
            // them, while the banners above the sections read the same two properties.
            explicit Host(Workspace &app) : model(app, errorMessage, infoMessage) {}
            // The order of these members matters: they are constructed from the top and destroyed
            // from the bottom, so the messages exist before the model that uses them and are still
            // there when it goes.
            QProperty<Phrase> errorMessage, infoMessage;
            EarningsModel model;
        };
        // Shared, since the host has to live on after this function returns; the view takes its
        // share at the end.
        const auto host = std::make_shared<Host>(app);
        // The sections and the loading task get a plain pointer, which does not keep the host
        // alive. It is valid for as long as the view that owns the host.
        EarningsModel *model = &host->model;
        // Given figures go straight into the model and the service is not asked, which makes
        // states possible that the sample service does not have. Otherwise the model's own tasks
        // load them through the repository, and the sections appear before the figures do, so such
        // a scene has to wait.
        if (shown)
            model->received(*shown);
        else
            model->tasks.start(
                [model]() -> Task<> { model->received(co_await model->app.api.repository.stories().earnings(0)); });
        // The banners come first, as in the studio, and stay out of the way until one of the two
        // messages is set; "opened" and "refresh-error" are the scenes that make them speak.
        const View sections = column({
            bannerStack({{BannerKind::error, host->errorMessage}, {BannerKind::information, host->infoMessage}}),
            earningsSummary(model),
            transferHistory(model),
            salesLedger(model),
        });
        // owning() ties the host to the view. Without it the last share would end with this
        // function and the sections would be left with a pointer to a destroyed model.
        return scroll(sections.spacing(18).padding(24)).background(Theme::background).owning(host);
    };
}

// An account that is connected but whose setup is unfinished, as the scene waits for "Continue
// Setup". Money is in whole cents, so 12850 is 128.50, and the parts agree: 2100 pending, 9600
// eligible and 1150 transferred add up to the 12850 earned. The eligible sum lies above the
// minimum of 5000, and the share of 7050 basis points is 70.5 percent, a value that shows whether
// the fraction survives. The one transfer is reversed, so the history has an unhappy entry.
const StoryEarnings settingUp{
    .earnedCents = 12850,
    .pendingCents = 2100,
    .eligibleCents = 9600,
    .processingCents = 1150,
    .transferredCents = 1150,
    .heldCents = 700,
    .creatorBps = 7050,
    .minimumCents = 5000,
    .awaitingProceeds = 2,
    .connected = true,
    .countries = {u"US"_s, u"GB"_s, u"SG"_s, u"HK"_s, u"JP"_s},
    .transfers = {{u"t1"_s, u"reversed"_s, u"2026-11"_s, 1150, 250}},
};

// Used twice in its act: once with the recordings held and once with them refused. Both set that
// up before calling this, because the sheet asks for its recordings as it opens, and the second
// call puts a new sheet in place of the old.
void openQuestionImport(Stage &s)
{
    // The questions already in the story are one with text and one left blank, so the sheet meets
    // both kinds. The two callbacks do nothing, which means that neither importing nor closing
    // would change what is on the stage.
    s.turnTo(questionImportSheet(
        s.app, 3,
        {text("感谢你来参加面试。可以先简单介绍一下你自己吗？",
             "Thanks for joining us. Could you tell me about yourself?")(),
            QString()},
        [](const QStringList &) {}, [] {}));
}

void showStandaloneViewer(Stage &s)
{
    // The picture is drawn by the scene itself, at 640 by 480, and opened as a local file, so the
    // viewer needs no reply from the service.
    const auto source = DesktopDocumentSource::localFile(writePicture(s.files.path(u"whiteboard.png"_s), 640, 480));
    // Fullscreen has to be allowed, as the next scene presses that very button. Deleting and
    // closing are given as functions that do nothing: the viewer has both to offer, yet using
    // either would leave the sample in place.
    s.turnTo(desktopDocumentViewer(s.app, source, {.allowFullscreen = true, .onDelete = [] {}, .onClose = [] {}}));
}

// Typed into a new card and awaited in full after saving, then pictured again in the grid once the
// detail is closed, so the same card shows how a long question fits in a wide and in a narrow
// place.
const Phrase longQuestion = text(
    "在一个日均千万笔交易的支付系统里，你会如何设计对账与补偿流程，保证任何一笔重复扣款都能在当天被发现并自动退款？",
    "In a payment system that handles ten million transactions a day, how would you design reconciliation and "
    "compensation so that every duplicate charge is found and refunded the same day?");
// Used as the title of a new document in the library. The scene does not wait for the title but
// for the message that the document was saved.
const Phrase longDocumentTitle = text("支付系统对账与补偿流程设计笔记（含幂等键、重试预算与每日对账的完整案例复盘）",
    "Designing reconciliation and compensation for a payment system: idempotency keys, retry budgets and a daily "
    "reconciliation case study");

/// Grades every card of the day's study as remembered, one after another.
void finishDailyStudy(Stage &s)
{
    // The 4 is the number of cards due in the sample data. It appears again in the counter below
    // and in the "Study (4)" button that starts the session, so all of them change together.
    for (int card = 1; card <= 4; ++card) {
        // Waiting for the counter keeps the keys from running ahead: without it a grade could
        // reach the card that has just been graded. The third card, for example, is awaited as
        // "Card 3 of 4".
        s.waitFor(text("第 %1 / %2 题", "Card %1 of %2").arg(card, 4)());
        // The scene before has already turned the first card over with the space bar, so only the
        // cards from the second on still need it. Grading comes after the answer has been
        // revealed.
        if (card > 1)
            s.front().press(Qt::Key_Space);
        s.front().press(Qt::Key_3);
    }
    // The closing message appears after the last grade; the scene that follows looks for the Done
    // button on that page.
    s.waitFor(text("今日背诵已完成！", "Daily Study Complete!")());
}

/// A folder of a job seeker's documents, authorised and scanned.
void authorizeWork(Stage &s)
{
    // Converted to UTF-8 because the Chinese wording goes into files as bytes. Four of the five
    // files share this text: the list is about names and folders, and the contents matter little
    // to it.
    const QByteArray notes =
        text("# 结算服务复盘\n\n幂等键与对账。\n", "# Settlement review\n\nIdempotency keys and reconciliation.\n")()
            .toUtf8();
    // The files are written before the folder is added, so that the scan finds them all. They lie
    // at depths from one to three folders below Work, to give the list paths of different lengths.
    s.files.write("Work/resume-2025.md", "# Mei Lin\n\nBackend engineer, six years.\n");
    s.files.write("Work/projects/settlement-review.md", notes);
    s.files.write("Work/interviews/payments-round-2.txt", notes);
    s.files.write("Work/notes/weekly.md", notes);
    // The deepest path and the longest name, so that the row has to cope with more than it can
    // comfortably show.
    s.files.write("Work/projects/2025/payments-platform/settlement-service-postmortem-final.md", notes);
    // Adding the folder runs as a task of its own and is not awaited here. The scene goes on at
    // once and relies on the wait below to know that the scan has delivered.
    spawn(s.app.localContext->addFolderURLs({s.files.path("Work")}, false));
    // The name of one file in the list stands for the whole scan. It is the same in both
    // languages, so it needs no phrase.
    s.waitFor("resume-2025.md");
}

/// Switches the interface to the other language while the window stays as it is.
void switchLanguage()
{
    // Changes the setting that phrases are resolved by, so a phrase called after this yields the
    // other language. Scenes therefore wait for a message such as "Resume saved." before
    // switching: afterwards the same call would look for the other wording. Called twice, it
    // returns to the language that it started from.
    DesktopL10n::setting() = isChineseInterface() ? u"en"_s : u"zh"_s;
}

} // namespace

// clang-format off
QList<Act> acts()
{
    using Section = WorkspaceSection;
    using Kind = RightArtifactKind;
    // Scenes run in the order written and inherit what the one before left behind, so moving or
    // removing one can break those after it. In the shell act "splash" sets `booting` and
    // "file-dialog" clears it again; in others a scene starts with escape(), dragFileOut() or
    // recover() to undo the last. An act with the name of another plus a suffix, such as
    // "jobs-unloaded", covers states that need a different beginning. Only "sign-in" gives the
    // third member of Act, as false; the others keep its default.
    return {
        {"sign-in", {
            {"email", [](Stage &) {}},
            {"languages", [](Stage &s) { s.click(text("简体中文", "English")()); }},
            {"phone", [](Stage &s) { s.clickInstead(text("中国区 +86 手机", "China +86 Phone")()); }},
            {"error", [](Stage &s) { s.refuse(""); s.submit("138 0000 0000", "139 1234 5678"); }},
            {"certificate", [](Stage &s) { s.recover(); s.distrustService(); s.click(text("获取短信验证码", "Continue with Phone")()); }},
            {"busy", [](Stage &s) { s.recover(); s.hold(""); s.click(text("获取短信验证码", "Continue with Phone")()); }},
            {"code", [](Stage &s) { s.recover(); s.window.fill(text("请输入 6 位验证码", "Enter 6-digit code")(), "4821"); }},
            {"code-error", [](Stage &s) { s.refuse("POST /api/auth/verify-phone-code"); s.window.fill(text("请输入 6 位验证码", "Enter 6-digit code")(), "482193"); s.click(text("验证并登录", "Verify & Sign In")()); }},
            {"browser", [](Stage &s) { s.recover(); s.click(text("更换手机号", "Change phone")()); s.click(text("通过 Google 继续", "Continue with Google")()); }},
            {"sheet", [](Stage &s) { s.click(text("取消", "Cancel")()); s.app.showLogin = true; }},
            {"sheet-without-keyring", [](Stage &s) { s.app.hasKeyring = false; }},
        }, false},
        {"shell", {
            {"unavailable", [](Stage &s) { s.app.section = Section::jobs; }},
            {"search", [](Stage &s) { s.click(text("搜索会话", "Search Chats")()); s.window.type("zzz"); }},
            {"search-reloading", [](Stage &s) { s.hold("GET /api/chat/conversations"); s.app.user().conversations.startRefresh(); }},
            {"focus", [](Stage &s) { s.recover(); s.click(text("关闭搜索", "Close Search")()); s.window.press(Qt::Key_Tab); }},
            {"tooltip", [](Stage &s) { s.showTooltip(text("搜索会话", "Search Chats")()); }},
            {"chats-error", [](Stage &s) { QToolTip::hideText(); s.app.user().conversations.list.store.items = QList<Conversation>(); s.refuse("GET /api/chat/conversations"); spawn(s.app.user().conversations.refresh()); s.waitFor(text("重试", "Retry")()); }},
            {"collapsed", [](Stage &s) { s.recover(); s.app.startNewChat(); s.app.sidebarCollapsed = true; }},
            {"about", [](Stage &s) { s.controller.about(); }},
            {"menu", [](Stage &s) { s.escape(); openMenu(s, 2); }},
            {"app-menu", [](Stage &s) { closeMenu(); openMenu(s, 0); }},
            {"window-menu", [](Stage &s) { closeMenu(); openMenu(s, 3); }},
            {"splash", [](Stage &s) { closeMenu(); s.app.booting = true; std::ignore = waitUntil([&s] { return s.front().find(text("加载中", "Loading")()) != nullptr; }); }},
            {"file-dialog", [](Stage &s) { s.app.booting = false; openFileDialog(s); }},
        }},
        {"chat", {
            {"welcome", [](Stage &) {}},
            {"loading", [](Stage &s) { s.hold("GET /api/chat/conversations/*/messages"); s.click(s.app.user().conversations.items.value()[0].title); }},
            {"conversation", [](Stage &s) { s.recover(); }},
            {"rename", [](Stage &s) { s.click(text("重命名会话", "Rename Chat")()); }},
            {"long-title", [](Stage &s) { s.submit(text("输入会话标题", "Enter conversation title")(), longTitle()); s.waitFor(longTitle()); }},
            {"thinking", [](Stage &s) { s.escape(); s.held = s.service.streamNext("POST /api/chat/stream"); s.submit(chatField(), firstQuestion()); }},
            {"tools", runTools},
            {"answer", [](Stage &s) { s.click(text("停止生成", "Stop")()); s.submit(chatField(), secondQuestion()); }},
            {"error", [](Stage &s) { s.refuse("POST /api/chat/stream"); s.submit(chatField(), firstQuestion()); }},
            {"long-word", answerWithOneLongWord},
            {"right-to-left", answerRightToLeft},
            {"long-answer-middle", answerScrolledToItsMiddle},
            // Narrower beside the preview panel, the answer keeps the same paragraph at the top.
            {"long-answer-narrowed", [](Stage &s) {
                // Opening the panel takes width from the conversation, so the answer that the
                // scene before scrolled to its middle is laid out anew.
                s.click(text("打开右侧文件预览", "Open File Preview Panel")());
                // The result is dropped on purpose: if measuring takes longer than waitUntil()
                // allows, the scene goes on to its picture. composingInALongParagraph() differs in
                // this, as it throws.
                std::ignore = waitUntil([&s] {
                    // Looked up again on each attempt, because the new layout may add or remove
                    // views while the wait goes on and a list kept from before could hold pointers
                    // to views that are gone.
                    const auto views = s.window.window().findChildren<DesktopMarkdownView *>();
                    // One view still measuring is enough to keep waiting, as its height, and with
                    // it the paragraph at the top, may yet change. With no views at all none_of()
                    // is true and the wait ends at once.
                    return std::ranges::none_of(views, [](const DesktopMarkdownView *view) { return view->isMeasuring(); });
                });
            }},
            {"deceptive-link", [](Stage &s) { s.recover(); followLink(QUrl("https://login.elsewhere.test/account/verify?next=%2Fbank&session=8f2c91d0"), "https://bank.example/login", &s.window.window()); }},
            {"plain-link", [](Stage &s) { s.escape(); followLink(QUrl("http://jobs.example/postings/4821"), {}, &s.window.window()); }},
            {"long-link", [](Stage &s) { s.escape(); followLink(QUrl(u"https://elsewhere.test/?q="_s + QString(9000, u'a')), {}, &s.window.window()); }},
        }},
        {"composer", {
            {"plus", [](Stage &s) { s.click(text("添加附件、技能与数据源", "Add attachments, skills & context")()); }},
            {"jobs", [](Stage &s) { s.click(text("关联岗位", "Target Job")()); }},
            {"models", [](Stage &s) { s.clickInstead("Auto"); }},
            {"reasoning", [](Stage &s) { s.click("Sample Sage 2"); }},
            {"skills", [](Stage &s) { s.clickInstead(text("求职工具", "Career Tools")()); }},
            {"drop", [](Stage &s) { s.escape(); s.dragFileIn(); }},
            {"attachments", [](Stage &s) { s.dragFileOut(); s.attachFiles(); }},
            {"saving", [](Stage &s) { s.hold("POST /api/documents/upload"); s.click(text("存入资料库", "Save to Library")()); }},
            {"saved", [](Stage &s) { s.recover(); }},
            {"sent", [](Stage &s) { s.attachFiles(); s.waitFor(text("存入资料库", "Save to Library")()); s.click(text("发送", "Send")()); }},
            {"attachment-locked", [](Stage &s) { s.window.drop(text("求职工具", "Career Tools")(), {s.files.write("offer.docx", lockedDocx())}); s.waitFor(text("Word 文档已加密，请先解密后再读取：offer.docx", "Word document is password-protected: offer.docx")()); }},
            {"legacy-encodings", [](Stage &s) { s.window.drop(chatField(), {s.files.write("求职信.txt", readFile(textFixture("gbk-letter.md"))), s.files.write("名單.csv", readFile(textFixture("big5.csv"))), s.files.write("page.html", readFile(textFixture("references.html")))}); s.waitFor("名單.csv"); s.click("求职信.txt"); s.waitFor("尊敬的招聘经理："); }},
        }},
        {"live", {
            {"empty", [](Stage &s) { s.app.section = Section::live; }},
            {"jobs", [](Stage &s) { s.click(text("不限职位", "Any Job")()); }},
            {"consent", [](Stage &s) { s.clickInstead(text("开始实时面试并录音", "Start Live & Record")()); }},
            {"connecting", [](Stage &s) { s.click(text("已获同意，开始", "Consent confirmed, start")()); }},
            {"listening", [](Stage &s) { s.audio->options.ready(); }},
            {"interview", interview},
            {"tray", [](Stage &s) { s.openTrayMenu(); }},
            {"thinking", [](Stage &s) { closeMenu(); s.hold("POST /api/interviews/live/hint"); s.app.ask(firstQuestion()); }},
            {"reconnecting", [](Stage &s) { s.recover(); s.audio->options.reconnecting(); }},
            {"error", [](Stage &s) { s.refuse("POST /api/interview-recordings"); s.audio->fail(AudioPermissionFailure(AudioPermissionIssue::microphone)); }},
            {"uploading", [](Stage &s) { s.recover(); s.hold("POST /api/interview-recordings"); s.click(text("重试保存", "Retry")()); }},
            {"saved", [](Stage &s) { s.recover(); }},
            {"clear", [](Stage &s) { s.click(text("清空记录", "Clear Transcript")()); }},
            {"room", [](Stage &s) { s.escape(); s.app.clearConversation(); s.click(text("面对面面试", "Face-to-Face")()); s.startListening(); s.say(0, firstQuestion(), "1"); }},
            {"long-word", [](Stage &s) { s.say(0, QString(3000, u'w'), "2"); s.sayPartly(0, QString(5000, u'a')); }},
            {"long-hint", longHint},
        }},
        {"teleprompter", {
            {"pairing", [](Stage &s) { s.turnToTeleprompter(); s.click(text("固定工具栏", "Pin Toolbar")()); }},
            {"waiting", [](Stage &s) { s.startListening(); }},
            {"hint", interview},
            {"long-hint", longHint},
            {"clearing", [](Stage &s) { settings().remove(u"shade"_s); s.turnBackUnderTeleprompter(); }},
            {"palette", [](Stage &s) { s.turnToTeleprompter(); s.click(text("字色与背景", "Text Color & Opacity")()); }},
            {"color", [](Stage &s) { s.click(text("自定义字色", "Custom Color")()); }},
            {"backdrop", [](Stage &s) { s.click(text("浅色文字", "Light Text")()); s.click(text("背景不透明度", "Background Opacity")()); s.front().press(Qt::Key_End); s.escape(); }},
            {"small", [](Stage &s) { for (int step = 0; step < 4; ++step) s.click(text("减小字号", "Smaller Text")()); }},
        }},
        {"mock", {
            {"loading", [](Stage &s) { s.hold("GET /api/interviews"); s.app.section = Section::interviews; }},
            {"sessions", [](Stage &s) { s.recover(); }},
            {"error", [](Stage &s) { s.refuse("GET /api/interviews"); s.click(text("刷新", "Refresh")()); }},
            {"empty", [](Stage &s) { s.recover(); s.service.replaceNext("GET /api/interviews", standin::Reply::json("[]")); s.click(text("刷新", "Refresh")()); }},
            {"new", [](Stage &s) { s.recover(); s.click(text("新建模拟面试", "New Mock Interview")()); }},
            {"new-error", [](Stage &s) { s.refuse("POST /api/interviews"); s.click(text("开始面试", "Start")()); }},
            {"streaming", streamOpeningQuestion},
            {"conversation", answerOpeningQuestion},
            {"finishing", [](Stage &s) { s.hold("POST /api/interviews/*/complete"); s.click(text("结束并生成复盘", "Complete & Review")()); }},
            {"review", [](Stage &s) { s.recover(); s.waitFor(text("面试复盘报告", "Interview Review")()); }},
            {"cards", [](Stage &s) { s.click(text("生成问答卡", "Generate Q&A Cards")()); s.waitFor(text("资料库 → 问答卡", "Library → Q&A Cards")()); }},
        }},
        {"resumes", {
            {"loading", [](Stage &s) { s.hold("GET /api/resumes"); s.app.section = Section::resumes; }},
            {"list", [](Stage &s) { s.recover(); }},
            {"no-match", [](Stage &s) { s.window.fill(text("搜索简历…", "Search resumes…")(), "zzz"); }},
            {"new", [](Stage &s) { s.window.fill(text("搜索简历…", "Search resumes…")(), ""); s.click(text("新建简历", "New Resume")()); }},
            {"split", [](Stage &s) { s.click(text("分屏", "Split")()); }},
            {"preview", [](Stage &s) { s.click(text("预览", "Preview")()); }},
            {"saving", [](Stage &s) { s.hold("POST /api/resumes"); s.click(text("保存", "Save")()); }},
            {"saved", [](Stage &s) { s.recover(); s.waitFor(text("简历已保存并同步。", "Resume saved.")()); }},
            {"more", [](Stage &s) { s.click(text("更多", "More")()); }},
            {"delete", [](Stage &s) { s.click(text("删除简历", "Delete Resume")()); }},
            {"drop", [](Stage &s) { s.escape(); s.dragFileIn(); }},
            {"error", [](Stage &s) { s.dragFileOut(); s.refuse("GET /api/resumes"); s.click(text("刷新", "Refresh")()); }},
            {"empty", [](Stage &s) { s.recover(); s.service.replaceNext("GET /api/resumes", standin::Reply::json("[]")); s.click(text("关闭详情", "Close Detail")()); s.click(text("刷新", "Refresh")()); }},
            {"import-locked", [](Stage &s) { FakeFileDialogs dialogs; dialogs.answers = {{s.files.write("Lin Wei CV.docx", lockedDocx())}}; s.click(text("导入", "Import")()); s.waitFor(text("Word 文档已加密，请先解密后再读取：Lin Wei CV.docx", "Word document is password-protected: Lin Wei CV.docx")()); }},
        }},
        {"jobs", {
            {"loading", [](Stage &s) { s.hold("GET /api/jobs"); s.app.section = Section::jobs; }},
            {"list", [](Stage &s) { s.recover(); s.waitFor(text("汐元支付", "Tidewell Pay")()); }},
            {"filtered", [](Stage &s) { s.click(text("面试中", "Interviewing")()); }},
            {"none-found", [](Stage &s) { s.submit(DesktopL10n::text(u"common.search"_s, text("搜索公司或岗位…", "Search jobs…"))(), "zzz"); }},
            {"detail", [](Stage &s) { s.submit(DesktopL10n::text(u"common.search"_s, text("搜索公司或岗位…", "Search jobs…"))(), ""); s.click(text("全部", "All")()); s.click(text("高级后端工程师（账务）", "Senior Backend Engineer, Ledger")()); s.waitFor(text("AI 岗位匹配评分", "AI Match Scoring")()); }},
            {"scoring", [](Stage &s) { s.hold("POST /api/jobs/*/score"); s.click(text("AI 重新评分", "Run AI Score")()); }},
            {"scored", [](Stage &s) { s.recover(); s.waitFor(text("AI 重新评分", "Run AI Score")()); }},
            {"capabilities", [](Stage &s) { s.click(text("能力清单", "Capabilities")()); }},
            {"study", [](Stage &s) { s.click(text("专项学习", "Study")()); s.waitFor(text("速记问答卡", "Study Flashcards")()); }},
            {"learning", [](Stage &s) { s.escape(); s.click(text("AI 学习指南", "Study Guide")()); }},
            {"streaming", streamStudyGuide},
            {"links", [](Stage &s) { s.held->send(event("done")); s.recover(); s.click(text("文档与录音", "Docs & Recordings")()); }},
            {"link-menu", [](Stage &s) { s.click(text("关联文档", "Link Doc")()); }},
            {"error", [](Stage &s) { s.escape(); s.click(text("概览与评分", "Overview & Score")()); s.refuse("POST /api/jobs/*/score"); s.click(text("AI 重新评分", "Run AI Score")()); s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
            {"delete", [](Stage &s) { s.recover(); s.click(text("删除岗位", "Delete")()); }},
            {"editor", [](Stage &s) { s.escape(); s.click(DesktopL10n::text(u"jobs.addJob"_s, text("添加职位", "Add Job"))()); }},
            {"parsed", [](Stage &s) { s.window.fill(text("粘贴岗位链接或 JD 文本…", "Paste job URL or JD text…")(), text("后端工程师 at 岚桥科技\n地点：上海", "Backend Engineer at Lanqiao\nLocation: Berlin")()); s.click(text("AI 解析", "Parse Text")()); s.waitFor(text("岚桥科技", "Lanqiao")()); }},
            {"edit", [](Stage &s) { s.escape(); s.click(text("编辑岗位", "Edit")()); }},
            {"long-title", [](Stage &s) { s.window.fill(text("职位名称 *", "Job Title *")(), longJobTitle()); s.click(text("保存", "Save")()); s.waitFor(longJobTitle()); }},
            {"offers", [](Stage &s) { s.escape(); s.click(text("Offer 对比", "Offers")()); }},
            {"goal", [](Stage &s) { s.click(text("求职目标", "Career Goal")()); }},
        }},
        {"jobs-unloaded", {
            {"error", [](Stage &s) { s.refuse("GET /api/jobs"); s.app.section = Section::jobs; s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
        }},
        {"market", {
            {"loading", [](Stage &s) { s.hold("GET /api/job-market/jobs"); s.turnTo(hostedJobMarket(s.app, unraised()).content); }},
            {"grid", [](Stage &s) { s.recover(); s.waitFor(text("加载更多", "Load More")()); }},
            {"detail", [](Stage &s) { s.click(text("后端工程师 · 支付", "Backend Engineer · Payments")()); }},
            {"collected", [](Stage &s) { s.click(text("收藏到我的岗位", "Collect Job")()); s.waitFor(text("前往目标岗位", "Open My Jobs")()); }},
            {"city-menu", [](Stage &s) { s.click(text("城市", "City")()); }},
            {"empty", [](Stage &s) { s.escape(); s.click(text("关闭详情", "Close Detail")()); s.submit(text("搜索公司、职位关键词…", "Search open jobs…")(), "zzz"); s.waitFor(text("未找到匹配职位", "No Matching Jobs")()); }},
            {"error", [](Stage &s) { s.refuse("GET /api/job-market/jobs"); s.click(text("清除搜索", "Clear Search")()); }},
        }},
        {"settings", {
            {"top", [](Stage &s) { s.app.section = Section::settings; }},
            {"theme", [](Stage &s) { s.click(text("主题外观", "Theme")()); }},
            {"language", [](Stage &s) { s.clickInstead(text("界面语言", "Language")()); }},
            {"answer-style", [](Stage &s) { s.clickInstead(text("实时提词回答策略", "Prompt Answer Style")()); }},
            {"file-access", [](Stage &s) { s.clickInstead(text("桌面文件与本地资料", "Desktop File Access")()); }},
            {"profile", [](Stage &s) { s.clickInstead(text("编辑资料", "Edit Profile")()); }},
            {"profile-error", [](Stage &s) { s.refuse("PATCH /api/auth/me"); s.submit(text("输入名称", "Enter your name")(), "Mei"); }},
            {"sign-out", [](Stage &s) { s.clickInstead(text("退出登录", "Sign Out")()); }},
            {"delete", [](Stage &s) { s.clickInstead(text("注销账号", "Delete Account")()); }},
            {"bottom", [](Stage &s) { s.escape(); }},
        }},
        {"stories", {
            {"loading", [](Stage &s) { s.hold("GET /api/stories/catalog"); s.app.section = Section::stories; }},
            {"market", [](Stage &s) { s.recover(); s.waitFor(text("汐元支付三轮面试，轮轮不离账务", "Three rounds at Tidewell, and all of them about the ledger")()); }},
            {"reader-loading", [](Stage &s) { s.hold("GET /api/stories/items/*/read"); s.click(text("汐元支付三轮面试，轮轮不离账务", "Three rounds at Tidewell, and all of them about the ledger")()); s.waitFor(text("正在加载面经全文…", "Loading full story…")()); }},
            {"reader", [](Stage &s) { s.recover(); s.waitFor(text("整体复盘与建议", "Reflection")()); }},
            {"rate", [](Stage &s) { s.click(text("评分", "Rate")()); }},
            {"more", [](Stage &s) { s.escape(); s.click(text("更多操作", "More")()); }},
            {"report", [](Stage &s) { s.click(text("举报面经", "Report")()); }},
            {"report-error", [](Stage &s) { s.refuse("POST /api/stories/items/*/reports"); s.click(text("提交举报", "Submit Report")()); }},
            {"block", [](Stage &s) { s.escape(); s.click(text("更多操作", "More")()); s.click(text("屏蔽作者", "Block Author")()); }},
            {"filtered", [](Stage &s) { s.escape(); s.click(text("关闭详情", "Close Detail")()); s.submit(text("搜索公司、岗位、题型…", "Search stories…")(), "zzzz"); s.waitFor(text("暂无符合条件的面经", "No Stories Found")()); }},
            {"error", [](Stage &s) { s.refuse("GET /api/stories/catalog"); s.click(text("刷新", "Refresh")()); }},
            {"open-jobs", [](Stage &s) { s.click(text("招聘职位", "Open Jobs")()); }},
            {"studio", [](Stage &s) { s.recover(); s.click(text("我的面经", "My Stories")()); s.waitFor(text("我的面经草稿与投稿", "My Drafts & Published Stories")()); }},
            {"withdraw", [](Stage &s) { s.clickInstead(text("丢弃草稿", "Discard")()); }},
            {"retire", [](Stage &s) { s.clickInstead(text("下架", "Retire")()); }},
            {"editor", [](Stage &s) { s.escape(); s.click(text("写新面经", "New Story")()); }},
            {"editor-error", [](Stage &s) { s.refuse("POST /api/stories/studio"); s.click(text("存草稿", "Save Draft")()); }},
            {"editor-picker", [](Stage &s) { s.recover(); s.click(text("从录音 AI 生成草稿", "AI Draft from Recording")()); }},
            {"edit", [](Stage &s) { s.escape(); s.escape(); s.click(text("编辑", "Edit")()); }},
        }},
        {"tools", {
            {"loading", [](Stage &s) { s.hold("GET /api/offers"); s.app.section = Section::tools; }},
            {"offers", [](Stage &s) { s.recover(); s.waitFor(text("隼波科技", "Kestrelwave")()); }},
            {"editor", [](Stage &s) { s.click(text("录入 Offer", "Add Offer")()); }},
            {"editor-error", [](Stage &s) { s.window.fill(text("公司 *", "Company *")(), "Acme"); s.window.fill(text("岗位 *", "Position *")(), "Engineer"); s.window.fill(text("年薪 Base", "Base")(), "300k"); s.click(text("保存", "Save")()); }},
            {"edit", [](Stage &s) { s.escape(); s.click(text("编辑", "Edit")()); }},
            {"delete", [](Stage &s) { s.clickInstead(text("删除 Offer", "Delete Offer")()); }},
            {"answers", [](Stage &s) { s.escape(); s.click(text("回答库与建议", "Answers")()); }},
            {"advice", [](Stage &s) { s.click(text("AI 综合职业建议", "AI Career Advice")()); s.waitFor(text("针对性提升计划", "Improvement Plan")()); }},
            {"answer-delete", [](Stage &s) { s.click(text("删除回答", "Delete Answer")()); }},
            {"goal", [](Stage &s) { s.escape(); s.click(text("目标与规划", "Goal & Plan")()); }},
            {"goal-search", [](Stage &s) { s.submit(text("搜索城市添加…", "Search city…")(), "an"); s.waitFor(text("+ 上海", "+ Shanghai")()); }},
            {"goal-error", [](Stage &s) { s.refuse("PUT /api/user-goal"); s.click(text("保存求职目标", "Save Goal")()); s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
            {"goal-saved", [](Stage &s) { s.recover(); s.click(text("保存求职目标", "Save Goal")()); s.waitFor(text("求职目标已保存。", "Career goal saved.")()); }},
        }},
        {"tools-empty", {
            {"error", [](Stage &s) { s.refuse("GET /api/offers"); s.refuse("GET /api/answers"); s.app.section = Section::tools; s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
            {"answers", [](Stage &s) { s.click(text("回答库与建议", "Answers")()); }},
        }},
        {"tools-panes", {
            {"offers", [](Stage &s) { s.turnTo(hostedOffers(s.app, {unraised(), unraised()}).content); s.waitFor(text("隼波科技", "Kestrelwave")()); }},
            {"goal", [](Stage &s) { s.turnTo(hostedCareerGoal(s.app, unraised()).content); s.waitFor(text("求职目标设置", "Career Goal")()); }},
        }},
        {"rubric", {
            {"loading", [](Stage &s) { s.app.section = Section::settings; s.hold("GET /api/jobs/rubric"); s.click(text("岗位评分标准", "Job Scoring Rubric")()); }},
            {"editor", [](Stage &s) { s.recover(); }},
            {"levels", [](Stage &s) { s.click(text("增加", "Increase")()); s.click(text("各档位评分说明 (1–5 分)", "Level Criteria (1–5)")()); }},
            {"error", [](Stage &s) { s.refuse("GET /api/jobs/rubric"); s.clickInstead(text("岗位评分标准", "Job Scoring Rubric")()); }},
        }},
        {"keys", {
            {"loading", [](Stage &s) { s.app.section = Section::settings; s.hold("GET /api/stories/keys"); s.click(text("只读 AI 授权密钥 (MCP)", "Read-Only AI Access Keys (MCP)")()); }},
            {"list", [](Stage &s) { s.recover(); }},
            {"created", [](Stage &s) { s.window.fill(text("密钥标签，如：Claude Desktop", "Key label…")(), "Laptop"); s.click(text("创建密钥", "Create Key")()); }},
            {"revoke", [](Stage &s) { s.click(text("吊销", "Revoke")()); }},
            {"error", [](Stage &s) { s.escape(); s.refuse("GET /api/stories/keys"); s.clickInstead(text("只读 AI 授权密钥 (MCP)", "Read-Only AI Access Keys (MCP)")()); }},
        }},
        {"earnings", {
            {"loaded", [](Stage &s) { s.turnTo(earningsSections(s.app)); s.waitFor(text("销售收益明细", "Sales Transaction Ledger")()); }},
            {"opened", [](Stage &s) { s.click(text("管理收款账户 ↗", "Manage Payouts ↗")()); s.waitFor(text("已在浏览器打开 Stripe 收款认证页面，完成后请点击「刷新状态」。", "Opened Stripe onboarding in browser. Click Refresh Status when done.")()); }},
            {"refresh-error", [](Stage &s) { s.refuse("POST /api/stories/earnings/refresh"); s.click(text("刷新状态", "Refresh")()); s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
            {"setting-up", [](Stage &s) { s.recover(); s.turnTo(earningsSections(s.app, settingUp)); s.waitFor(text("继续完善认证 ↗", "Continue Setup ↗")()); }},
            {"not-connected", [](Stage &s) { s.turnTo(earningsSections(s.app, StoryEarnings{.creatorBps = 7000, .minimumCents = 5000, .awaitingProceeds = 1, .countries = {u"US"_s, u"GB"_s}})); s.waitFor(text("绑定收款账户 ↗", "Connect Stripe ↗")()); }},
        }},
        {"question-import", {
            {"loading", [](Stage &s) { s.hold("GET /api/stories/imports/recordings"); openQuestionImport(s); }},
            {"recordings", [](Stage &s) { s.recover(); s.waitFor(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")()); }},
            {"prompts", [](Stage &s) { s.click(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")()); s.waitFor(text("加载更多问题", "Load More Questions")()); }},
            {"ticked", [](Stage &s) { s.click(text("加载更多问题", "Load More Questions")()); s.waitFor(text("你最近解决过最难的技术问题是什么？", "What is the hardest technical problem you have solved recently?")()); s.click(text("你最近解决过最难的技术问题是什么？", "What is the hardest technical problem you have solved recently?")()); }},
            {"error", [](Stage &s) { s.refuse("GET /api/stories/imports/recordings/*"); s.click(text("隼波科技 · 主管面", "Kestrelwave · Hiring manager")()); s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
            {"no-recordings", [](Stage &s) { s.refuse("GET /api/stories/imports/recordings"); openQuestionImport(s); s.waitFor(text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")()); }},
        }},
        {"panel", {
            {"launcher", [](Stage &s) { s.click(text("打开右侧文件预览", "Open File Preview Panel")()); }},
            {"more", [](Stage &s) { s.click(text("更多打开方式", "More Ways to Open")()); }},
            {"no-match", [](Stage &s) { s.escape(); s.window.fill(text("搜索文件、简历、知识库或桌面文档…", "Search files, resumes, docs, or local files…")(), "zzz"); }},
            {"loading", [](Stage &s) { s.hold("GET /api/career-memory"); s.app.openArtifact(Kind::careerMemory(), text("工作回忆录", "Career Memory"), "doc.text"); }},
            {"memory", [](Stage &s) { s.recover(); renderedPage(s.window.window()); }},
            {"expanded", [](Stage &s) { s.click(text("全宽展开右侧预览", "Expand Preview")()); }},
            {"error", [](Stage &s) { s.app.openArtifact(Kind::resume("gone"), "CV", "doc.text"); }},
        }},
        // What the program said, and the right panel's document, once the language has been switched.
        {"switched", {
            {"resume-saved", [](Stage &s) { s.app.section = Section::resumes; s.click(text("新建简历", "New Resume")()); s.click(text("保存", "Save")()); s.waitFor(text("简历已保存并同步。", "Resume saved.")()); switchLanguage(); }},
            {"offer-failure", [](Stage &s) { s.app.section = Section::tools; s.click(text("录入 Offer", "Add Offer")()); s.front().fill(text("公司 *", "Company *")(), "Acme"); s.front().fill(text("岗位 *", "Position *")(), "Engineer"); s.front().fill(text("年薪 Base", "Base")(), "abc"); s.click(text("保存", "Save")()); s.waitFor(text("「年薪 Base」格式无效，请输入有效数字（如 300000）。", "Invalid number for \"Base\". Please enter digits only.")()); switchLanguage(); }},
            {"memory", [](Stage &s) { s.app.openArtifact(Kind::careerMemory(), text("工作回忆录", "Career Memory"), "doc.text"); renderedPage(s.window.window()); switchLanguage(); renderedPage(s.window.window()); }},
        }},
        {"viewer", {
            {"pdf", [](Stage &s) { s.openUpload("pdf"); drawnPdf(s.window.window()); }},
            {"pdf-search", [](Stage &s) { s.click(text("全宽展开右侧预览", "Expand Preview")()); s.click(text("文档内搜索", "Search in PDF")()); s.submit(text("在 PDF 中搜索关键词…", "Find in PDF…")(), "Go"); }},
            {"menu", [](Stage &s) { s.click(text("更多", "More")()); }},
            {"image", [](Stage &s) { s.escape(); s.openUpload("png"); }},
            {"markdown", [](Stage &s) { s.openUpload("md"); renderedPage(s.window.window()); }},
            {"csv", [](Stage &s) { s.openUpload("csv"); renderedPage(s.window.window()); }},
            {"json", [](Stage &s) { s.openUpload("json"); renderedPage(s.window.window()); }},
            {"text", [](Stage &s) { s.openFile(s.files.write("questions.txt", (firstQuestion() + '\n' + secondQuestion()).toUtf8())); }},
            {"office", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/resume.docx")); drawnPdf(s.window.window()); }},
            {"office-text", [](Stage &s) { s.click(text("文本", "Text")()); }},
            {"word-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/whole-resume.docx")); s.click(text("文本", "Text")()); s.waitFor("Jane Doe\tSenior Software Engineer"); }},
            {"office-blank", [](Stage &s) { s.openFile(s.files.write("slides.pptx", QByteArray(64, 0))); s.waitFor(text("LibreOffice 无法读取此文件。仍可用默认应用打开。", "LibreOffice could not read it. You can still open it with its default app.")()); }},
            {"office-without-libreoffice", [](Stage &s) { const QByteArray path = qgetenv("PATH"); qputenv("PATH", QFile::encodeName(s.files.path("no-programs"))); s.openFile(s.files.write("cover-letter.rtf", R"({\rtf1 Dear hiring team,\par\par I am writing to apply for the Backend Engineer role. Over five years I have built payment services that stay up under load, and I would welcome the chance to do the same for you.\par\par Kind regards,\par Lin Wei})")); s.waitFor(text("未安装 LibreOffice，无法显示它的页面。仍可用默认应用打开。", "LibreOffice is not installed, so its pages can’t be shown. You can still open it with its default app.")()); qputenv("PATH", path); }},
            {"pdf-too-large", [](Stage &s) { s.openFile(s.files.write("bulletin.pdf", textBombPdf(256))); s.waitFor(text("此 PDF 过大，无法显示。", "This PDF is too large to display.")()); }},
            {"pdf-text-locked", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/locked.pdf")); s.click(text("文本", "Text")()); s.waitFor(text("未提取到可读文字", "No Extractable Text")()); }},
            {"word-text-locked", [](Stage &s) { s.openFile(s.files.write("offer.docx", lockedDocx())); s.click(text("文本", "Text")()); s.waitFor(text("Word 文档已加密，请先解密后再读取：offer.docx", "Word document is password-protected: offer.docx")()); }},
            {"word-97-damaged-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/damaged-header-order.doc")); s.click(text("文本", "Text")()); s.waitFor("Software engineer who builds desktop tools[1]."); }},
            {"word-97-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/whole-resume.doc")); s.click(text("文本", "Text")()); s.waitFor("Jane Doe\tSenior Software Engineer"); }},
            {"word-97-box-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/box-only.doc")); s.click(text("文本", "Text")()); s.waitFor("+86 138 0013 8000"); }},
            {"word-97-symbols-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/inserted-symbols.doc")); s.click(text("文本", "Text")()); s.waitFor("1 Oe → 10³/(4π) A/m, α ≥ 0"); }},
            {"rtf-stories-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/rtf/stories.rtf")); s.click(text("文本", "Text")()); s.waitFor("[i] Measured over a year."); }},
            {"rtf-header-only-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/rtf/header-only.rtf")); s.click(text("文本", "Text")()); s.waitFor("+86 138 0013 8000"); }},
            {"word-drop-caps-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/drop-caps.docx")); s.click(text("文本", "Text")()); s.waitFor("THIS document is a template."); }},
            {"word-6-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/old-header-footer.doc")); s.click(text("文本", "Text")()); s.waitFor("jane.doe@example.com"); }},
            {"word-2-text", [](Stage &s) { s.openFile(s.files.write("notes-1993.doc", "\xDB\xA5\x2D\x00" + QByteArray(1020, '\0'))); s.click(text("文本", "Text")()); s.waitFor(text("过旧的 Word 版本", "a version of Word too old to read")()); }},
            {"word-97-cut-text", [](Stage &s) { s.openFile(s.files.write("numbered.doc", numberedDoc(3000, 30'000))); s.click(text("文本", "Text")()); s.waitFor("[...内容已截断...]"); s.showEndOfText(); }},
            {"word-japanese-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/japanese-resume.docx")); s.click(text("文本", "Text")()); s.waitFor("氏名：林暁　現住所：東京都"); }},
            {"word-97-japanese-text", [](Stage &s) { s.openFile(testFile("main/Services/Documents/fixtures/word/japanese-resume.doc")); s.click(text("文本", "Text")()); s.waitFor("氏名：林暁　現住所：東京都"); }},
            {"gbk-text", [](Stage &s) { s.openFile(s.files.write("求职信.txt", readFile(textFixture("gbk-letter.md")))); s.waitFor("尊敬的招聘经理："); }},
            {"big5-csv", [](Stage &s) { s.openFile(s.files.write("名單.csv", readFile(textFixture("big5.csv")))); renderedPage(s.window.window()); }},
            {"html-references-text", [](Stage &s) { s.openFile(textFixture("references.html")); s.click(text("文本", "Text")()); s.waitFor("It’s “great” — isn't it… © 2026 €5"); }},
            {"audio", [](Stage &s) { s.openFile(s.files.write("interview.m4a")); }},
            {"audio-rates", [](Stage &s) { s.click("1x"); }},
            {"other", [](Stage &s) { s.escape(); s.openFile(s.files.write("portfolio.zip", QByteArray(64, 0))); }},
            {"error", [](Stage &s) { s.openFile(s.files.path("missing.txt")); }},
        }},
        {"cards", {
            {"loading", [](Stage &s) { s.hold("GET /api/question-cards"); s.app.openQuestionCards(); }},
            {"browse", [](Stage &s) { s.recover(); s.waitFor(secondQuestion()); }},
            {"study-mode", [](Stage &s) { s.click(text("自测遮挡", "Study Mode")()); }},
            {"hidden", [](Stage &s) { s.click(secondQuestion()); }},
            {"question-card", [](Stage &s) { s.click(text("翻转查看答案", "Reveal Answer")()); }},
            {"evaluated", [](Stage &s) { s.click(text("自测中", "Study Mode")()); s.submit(text("你的迭代回答", "Your refined answer")(), text("幂等键加唯一索引。", "Keys, and a unique index.")()); s.click(text("提交 AI 评估", "Submit for AI Feedback")()); s.waitFor(text("AI 点评", "AI Evaluation")()); }},
            {"flash-card", [](Stage &s) { s.front().fill(text("搜索问答卡、题目或答案…", "Search Q&A cards, topics, or answers…")(), text("发件箱", "outbox")()); s.click(text("事务性发件箱解决什么问题？", "What problem does a transactional outbox solve?")()); }},
            {"saved-answer", [](Stage &s) { s.front().fill(text("搜索问答卡、题目或答案…", "Search Q&A cards, topics, or answers…")(), "behavioral"); s.click(text("能讲一次你和同事产生分歧的经历吗？", "Can you describe a time when you disagreed with a teammate?")()); }},
            {"delete", [](Stage &s) { s.click(text("删除回答", "Delete Answer")()); }},
            {"pack", [](Stage &s) { s.escape(); s.front().fill(text("搜索问答卡、题目或答案…", "Search Q&A cards, topics, or answers…")(), ""); s.click(text("后端高频题", "Backend essentials")()); s.waitFor(text("联合索引", "Composite indexes")()); }},
            {"pack-question", [](Stage &s) { s.click(text("联合索引", "Composite indexes")()); }},
            {"empty", [](Stage &s) { s.click(text("关闭详情", "Close Detail")()); s.click(text("全部问答", "All Cards")()); s.submit(text("搜索问答卡、题目或答案…", "Search Q&A cards, topics, or answers…")(), "zzzz"); }},
            {"editor", [](Stage &s) { s.click(text("新建问答卡", "New Q&A Card")()); }},
            {"generate-set", [](Stage &s) { s.escape(); s.click(text("AI 批量出题", "AI Generate Set")()); }},
            {"daily", [](Stage &s) { s.escape(); s.submit(text("搜索问答卡、题目或答案…", "Search Q&A cards, topics, or answers…")(), ""); s.click(text("开始背诵 (4)", "Study (4)")()); }},
            {"daily-revealed", [](Stage &s) { s.front().press(Qt::Key_Space); }},
            {"daily-done", finishDailyStudy},
            {"error", [](Stage &s) { s.click(text("结束背诵", "Done")()); s.refuse("GET /api/question-cards"); s.click(text("刷新", "Refresh")()); }},
            {"long-question", [](Stage &s) { s.recover(); s.click(text("新建问答卡", "New Q&A Card")()); s.front().fill(text("输入面试问题…", "Interview Question")(), longQuestion()); s.click(text("保存", "Save")()); s.waitFor(longQuestion()); }},
            {"long-question-grid", [](Stage &s) { s.click(text("关闭详情", "Close Detail")()); }},
        }},
        {"library", {
            {"loading", [](Stage &s) { s.hold("GET /api/career-memory"); s.app.section = Section::library; }},
            {"memory", [](Stage &s) { s.recover(); s.waitFor(text("保存", "Save")()); }},
            {"memory-split", [](Stage &s) { s.click(text("分屏", "Split")()); renderedPage(s.window.window()); }},
            {"memory-conflict", [](Stage &s) { s.service.replaceAlways("PUT /api/career-memory", standin::Reply::refusal(409, "stale")); s.click(text("保存", "Save")()); }},
            {"recordings", [](Stage &s) { s.recover(); s.click(text("录音", "Recordings")()); }},
            {"cards", [](Stage &s) { s.click(text("问答卡", "Q&A Cards")()); }},
            {"docs", [](Stage &s) { s.click(text("文档", "Docs")()); s.waitFor(text("系统设计", "System design")()); }},
            {"more", [](Stage &s) { s.click(text("更多", "More")()); }},
            {"ai-create", [](Stage &s) { s.click(text("AI 生成文档", "AI Create")()); }},
            {"folder", [](Stage &s) { s.escape(); s.click(text("进入子目录", "Open Children")()); s.waitFor(text("幂等", "Idempotency")()); }},
            {"editor", [](Stage &s) { s.click(text("幂等", "Idempotency")()); }},
            {"editor-split", [](Stage &s) { s.click(text("分屏", "Split")()); renderedPage(s.window.window()); }},
            {"editor-preview", [](Stage &s) { s.click(text("预览", "Preview")()); renderedPage(s.window.window()); }},
            {"ai-edit", [](Stage &s) { s.click(text("编辑", "Edit")()); s.click(text("AI 改写", "AI Edit")()); }},
            {"delete", [](Stage &s) { s.click(text("删除文档", "Delete Document")()); }},
            {"empty-search", [](Stage &s) { s.escape(); s.click(text("关闭详情", "Close Detail")()); s.window.fill(text("搜索文档…", "Search docs…")(), "zzz"); }},
            {"error", [](Stage &s) { s.refuse("GET /api/knowledge"); s.click(text("根目录", "Root")()); }},
            {"linked-audio", [](Stage &s) { s.recover(); s.app.notifyLibraryChanged(); s.click(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")()); s.waitFor(text("播放关联录音", "Play Recording")()); }},
            {"files", [](Stage &s) { s.click(text("上传文件", "Uploaded Files")()); }},
            {"drop", [](Stage &s) { s.dragFileIn(); }},
            {"uploading", [](Stage &s) { s.dragFileOut(); s.hold("POST /api/documents/upload"); s.window.drop(text("拖拽文件或文件夹到此处上传", "Drop files or folders here to upload")(), {s.files.write("notes.md", "# Notes")}); s.waitFor(text("正在上传 (1/1)：notes.md", "Uploading (1/1): notes.md")()); }},
            {"uploaded", [](Stage &s) { s.recover(); s.waitFor(text("已上传 1 份文件到资料库。", "Uploaded 1 file(s) to Library.")()); }},
            {"file", [](Stage &s) { s.click(text("沈知遥的简历.pdf", "Nora Whitfield resume.pdf")()); drawnPdf(s.window.window()); }},
            {"file-text", [](Stage &s) { s.click(text("文本", "Text")()); }},
            {"file-delete", [](Stage &s) { s.click(text("更多", "More")()); s.click(text("删除文件", "Delete File")()); }},
            {"desktop", [](Stage &s) { s.escape(); s.click(text("桌面资料", "Desktop Files")()); }},
            {"long-title", [](Stage &s) { s.click(text("知识库文档", "Knowledge Docs")()); s.click(text("新建文档", "New Doc")()); s.front().fill(text("输入文档标题…", "Document title…")(), longDocumentTitle()); s.click(text("保存()", "Save")()); s.waitFor(text("知识库文档已保存。", "Document saved.")()); }},
            {"memory-back", [](Stage &s) { s.click(text("工作回忆录", "Career Memory")()); }},
        }},
        {"library-empty", {
            {"memory", [](Stage &s) { s.service.replaceAlways("GET /api/career-memory", standin::Reply::json(R"({"markdown": "", "version": 0, "sections": []})")); s.service.replaceAlways("GET /api/knowledge", standin::Reply::json("[]")); s.service.replaceAlways("GET /api/documents", standin::Reply::json("[]")); s.app.section = Section::library; s.waitFor(text("保存", "Save")()); }},
            {"docs", [](Stage &s) { s.click(text("文档", "Docs")()); s.waitFor(text("此目录暂无文档", "Empty Folder")()); }},
            {"files", [](Stage &s) { s.click(text("上传文件", "Uploaded Files")()); s.waitFor(text("暂无上传文件", "No Uploaded Files")()); }},
        }},
        {"local-files", {
            {"onboarding", [](Stage &s) { s.app.openLocalContext(); s.waitFor(text("一键授权并扫描桌面 (Desktop)", "Connect & Scan Desktop")()); }},
            {"work-memory", [](Stage &s) { s.click(text("复制 MCP 配置", "Copy MCP")()); s.waitFor(text("收起", "Hide")()); }},
            {"files", authorizeWork},
            {"drop", [](Stage &s) { s.dragFileIn(); }},
            {"no-match", [](Stage &s) { s.dragFileOut(); s.front().fill(text("搜索文件名或路径…", "Search local files…")(), "zzz"); }},
            {"organizing", [](Stage &s) { s.front().fill(text("搜索文件名或路径…", "Search local files…")(), ""); s.hold("POST /api/knowledge/organize-context"); s.click(text("AI 智能整理", "AI Organize")()); }},
            {"organized", [](Stage &s) { s.recover(); s.waitFor(text("查看知识库 →", "Open Docs →")()); }},
            {"card", [](Stage &s) { s.click(text("展开配置", "Expand")()); }},
            {"permission", [](Stage &s) { s.click(text("收起", "Collapse")()); s.app.localContext->permissionDeniedFolderName = u"Archive"_s; s.app.localContext->errorMessage = text("尚未获得访问「Archive」的系统权限。", "Permission is required to read \"Archive\"."); }},
        }},
        {"recordings", {
            {"grid", [](Stage &s) { s.app.openInterviewRecordings(); s.waitFor(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")()); }},
            {"search", [](Stage &s) { s.submit(text("搜索录音、标签或文件名…", "Search recordings, tags, or filenames…")(), "zzz"); }},
            {"detail", [](Stage &s) { s.click(text("清除搜索", "Clear Search")()); s.click(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")()); }},
            {"transcript", [](Stage &s) { s.click(text("原始逐字稿", "Timestamped Transcript")()); }},
            {"tags", [](Stage &s) { s.click(text("标签", "Tag")()); }},
            {"speakers", [](Stage &s) { s.clickInstead(text("角色标注", "Speaker Roles")()); }},
            {"rates", [](Stage &s) { s.clickInstead("1x"); }},
            {"failed", [](Stage &s) { s.escape(); s.click(text("和许澄的练习", "Practice with Imani")()); }},
            {"delete", [](Stage &s) { s.click(text("删除录音", "Delete Recording")()); }},
            {"drop", [](Stage &s) { s.escape(); s.click(text("关闭详情", "Close Detail")()); s.dragFileIn(); }},
            {"error", [](Stage &s) { s.dragFileOut(); s.refuse("GET /api/interview-recordings"); s.click(text("刷新", "Refresh")()); }},
            {"empty", [](Stage &s) { s.recover(); s.service.replaceAlways("GET /api/interview-recordings", standin::Reply::json("[]")); s.click(text("刷新", "Refresh")()); s.waitFor(text("暂无录音", "No Recordings")()); }},
            {"loading", [](Stage &s) { s.recover(); s.hold("GET /api/interview-recordings"); s.click(text("刷新", "Refresh")()); }},
            {"uploading", [](Stage &s) { s.recover(); s.waitFor(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")()); s.hold("POST /api/interview-recordings"); s.window.drop(text("汐元支付 · 技术一面", "Tidewell Pay · Technical screen")(), {s.files.write("Onsite.m4a", QByteArray(20000, 'x'))}); s.waitFor(text("上传中 100%", "Uploading 100%")()); }},
        }},
        {"long-paragraph", {
            {"composing", composingInALongParagraph},
        }},
        {"standalone-viewer", {
            {"toolbar", showStandaloneViewer},
            {"fullscreen", [](Stage &s) { s.click(text("放大全屏阅读", "Expand Fullscreen")()); }},
        }},
    };
}
// clang-format on
