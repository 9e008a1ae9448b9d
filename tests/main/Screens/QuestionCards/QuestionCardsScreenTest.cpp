#include "Screens/QuestionCards/QuestionCardsScreen.h"

#include "Core/Json.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit/View.h"
#include "Domain/FlashCard.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Session/Workspace.h"

#include "support/ApplicationFixture.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"
#include <QApplication>
#include <QTextEdit>

using standin::Reply;

namespace {

constexpr auto cardsRoute = "GET /api/question-cards";
constexpr auto dueRoute = "GET /api/question-cards/due";
// The question of a flash card; the one below belongs to a question card that is also due. Tests
// pick one or the other for the kind they need.
const QString tidewellQuestion = u"What problem does a transactional outbox solve?"_s;
const QString paymentQuestion = u"How would you make sure that a payment is never charged twice?"_s;

struct QuestionCardsScreenTest : testing::Test, WorkspaceFixture {
    QuestionCardsScreenTest() : WorkspaceFixture({.service = {.sampleData = true}}) {}

    // Returns once loading has ended and the question cards are there. A test that wants other
    // data or replies must set them up before, and one that makes the cards fail cannot use it.
    void open()
    {
        model = std::make_shared<QuestionCardsModel>(app);
        window.emplace(questionCardsPage(model.get()).owning(model->holdForView()), QSize(1180, 760));
        ASSERT_EVENTUALLY(!model->loading.value() && !model->list.qCards.value().isEmpty());
    }

    // An item's ID starts with its kind: fc:f-outbound gives fc. The result has one entry for each
    // visible item, in the order shown.
    QStringList kinds() const
    {
        QStringList listed;
        for (const StudyItem &item : model->list.visibleItems.value())
            listed.append(item.id.section(u':', 0, 0));
        return listed;
    }

    // Posted straight to the service, so the page knows nothing of them until it loads. Call it
    // before open.
    void addQuestionCards(int count)
    {
        for (int index = 0; index < count; ++index)
            service.call(service.account, "POST", "/api/question-cards",
                R"({"question": "Extra question )" + std::to_string(index) + R"(", "answer": "", "language": "en"})");
    }

    // Declared before the window, so that the window is destroyed first.
    std::shared_ptr<QuestionCardsModel> model;
    std::optional<WindowDriver> window;
};

TEST_F(QuestionCardsScreenTest, OpeningAsksForFiveListsAndShowsOneListOfAllKinds)
{
    // Drops what the start of the session has sent, so that the counts below are the page's own.
    service.forgetRequests();
    open();
    EXPECT_EQ(service.lastRequest(cardsRoute).query("limit"), "50");
    EXPECT_EQ(service.lastRequest(dueRoute).query("limit"), "30");
    EXPECT_EQ(service.lastRequest("GET /api/answers").query("limit"), "100");
    EXPECT_EQ(service.requestCount("GET /api/flashcards"), 1);
    EXPECT_EQ(service.requestCount("GET /api/questions/packs"), 1);

    const QStringList listed = kinds();
    // The sample account has six question cards, a number that later tests build on.
    EXPECT_EQ(listed.count(u"qc"_s), 6);
    // The projection ranks the kinds: question cards 0, flash cards 1, anything else 2. Being
    // sorted by it means that the kinds do not mix.
    EXPECT_TRUE(std::ranges::is_sorted(listed, {}, [](const QString &kind) {
        return kind == u"qc" ? 0 : kind == u"fc" ? 1 : 2;
    })) << listed.join(u' ').toStdString();
    EXPECT_TRUE(window->shows(tidewellQuestion));
    EXPECT_TRUE(window->shows(u"Study (4)"_s));
    window->screenshot(u"cards-browse"_s);
}

TEST_F(QuestionCardsScreenTest, LoadMorePagesWithTheShownSearchAndDropsALatePage)
{
    // With the six sample cards there are 66: a first page of 50 and a second of 16.
    addQuestionCards(60);
    open();
    ASSERT_EVENTUALLY(window->shows(u"Load More"_s));
    // Typed but not submitted: the next page still belongs to the list on show.
    window->fill(u"Search Q&A cards, topics, or answers…"_s, u"Extra"_s);
    window->click(u"Load More"_s);
    ASSERT_EVENTUALLY(!model->list.questionCardPages.hasMore());
    EXPECT_EQ(service.lastRequest(cardsRoute).query("offset"), "50");
    // Had the typed word gone with the request, the second page would belong to another list than
    // the first.
    EXPECT_EQ(service.lastRequest(cardsRoute).query("search"), std::nullopt);
    QSet<QString> ids;
    for (const QuestionCard &card : model->list.qCards.value())
        ids.insert(card.id);
    // The set counts distinct cards and the list counts entries; both at 66 means that no card is
    // absent or there twice.
    EXPECT_EQ(ids.size(), 66);
    EXPECT_EQ(model->list.qCards.value().size(), 66);

    // A slow reply to an older search does not replace the newer list.
    const standin::HeldReply older = service.holdNext(cardsRoute);
    window->fill(u"Search Q&A cards, topics, or answers…"_s, u"payment"_s);
    window->press(Qt::Key_Return);
    // The older search must have arrived before the newer one is typed, or the held reply could go
    // to the wrong request.
    ASSERT_EVENTUALLY(older.reached());
    window->fill(u"Search Q&A cards, topics, or answers…"_s, u"mistake"_s);
    window->press(Qt::Key_Return);
    ASSERT_EVENTUALLY(model->list.qCards.value().size() == 1);
    older.release();
    // Either sign will do: the service sees the older request given up, or the due list has been
    // asked for by all three loads, the opening and the two searches.
    ASSERT_EVENTUALLY(older.abandoned() || service.requestCount(dueRoute) >= 3);
    EXPECT_EQ(model->list.qCards.value().value(0).question, u"Tell me about a mistake that you made."_s);
}

TEST_F(QuestionCardsScreenTest, TypingFiltersLocallyReturnAsksTheServiceAndClearingReloads)
{
    open();
    service.forgetRequests();
    window->fill(u"Search Q&A cards, topics, or answers…"_s, u"outbox"_s);
    ASSERT_EVENTUALLY(model->list.visibleItems.value().size() == 1);
    // The list has already shrunk to one item, so the filter worked on the cards at hand.
    EXPECT_EQ(service.requestCount(cardsRoute), 0);
    // The counts on the filters follow the search too.
    EXPECT_TRUE(window->shows(u"All 1"_s));
    window->press(Qt::Key_Return);
    ASSERT_EVENTUALLY(service.requestCount(cardsRoute) == 1);
    EXPECT_EQ(service.lastRequest(cardsRoute).query("search"), "outbox");
    window->click(u"Clear"_s);
    ASSERT_EVENTUALLY(service.requestCount(cardsRoute) == 2);
    // Clearing has to fetch again, because the list on show holds just what the service found for
    // the word.
    EXPECT_EQ(service.lastRequest(cardsRoute).query("search"), std::nullopt);

    window->click(u"Mastered 4"_s);
    for (const StudyItem &item : model->list.visibleItems.value())
        EXPECT_TRUE(isMastered(item)) << item.id.toStdString();
    EXPECT_EQ(model->list.visibleItems.value().size(), 4);
}

TEST_F(QuestionCardsScreenTest, LettersTypedAndTakenBackListWhatTheirSearchFindsAfresh)
{
    open();
    const auto idsOf = [](const QList<StudyItem> &items) {
        QStringList ids;
        for (const StudyItem &item : items)
            ids.append(item.id);
        return ids;
    };
    // Matches each beginning of the word typed below, so it should be listed whenever it is
    // stored, whatever the letters are at that moment.
    const FlashCard outbound{.id = u"f-outbound"_s,
        .question = u"Why queue outbound mail?"_s,
        .answer = u"To retry it."_s,
        .category = u"technical"_s};
    // Gives the field the focus, which the single key presses need.
    window->click(u"Search Q&A cards, topics, or answers…"_s);

    // A search goes on from the matches of those just before it, which must not outlive the items they matched. Each
    // step types a letter, takes one back (<), or saves (+) or removes (-) a card that the letters so far match.
    const QString steps = u"out<<+ut<-<<o<"_s;
    // The search runs through o, ou, out, ou, o; the card is added at o. It goes on to ou, out and
    // ou, where the card is removed, then back to nothing, to o once more and to nothing.
    for (const QChar step : steps) {
        if (step == u'<')
            window->press(Qt::Key_Backspace);
        else if (step == u'+')
            model->list.flashcardList.store.insert(outbound);
        else if (step == u'-')
            model->list.flashcardList.store.remove(outbound.id);
        else
            window->type(step);
        const QList<StudyItem> &listed = model->list.visibleItems.value();
        // The measure is a search of all items from scratch with the same words, so a match kept
        // too long or dropped too early shows at the step where it happens.
        EXPECT_EQ(idsOf(listed), idsOf(searchedItems(model->list.baseItems.value(), model->list.search.value())))
            << step.toLatin1() << " " << model->list.search.value().toStdString();
        // Comparing the lists would not tell if both were wrong about the card, so its presence is
        // also checked against the store.
        EXPECT_EQ(std::ranges::count(listed, u"fc:f-outbound"_s, &StudyItem::id),
            model->list.flashcardList.store.contains(outbound.id) ? 1 : 0)
            << step.toLatin1() << " " << model->list.search.value().toStdString();
    }
    EXPECT_TRUE(model->list.search.value().isEmpty());
    EXPECT_FALSE(window->shows(outbound.question));
}

TEST_F(QuestionCardsScreenTest, ARecordingFilterIsTakenOnceAndCleared)
{
    open();
    // Taken from a loaded card, so the recording surely has cards to filter by.
    const QString recordingID = model->list.qCards.value().first().sourceRecordingId.value();
    app.openQuestionCards(recordingID);
    // Four of the six question cards come from it. Flash cards are left out while the filter is
    // on.
    ASSERT_EVENTUALLY(kinds() == QStringList(4, u"qc"_s));
    // The page takes the target and empties it, so that it is not applied a second time.
    EXPECT_EQ(app.prepTargetRecordingID.value(), std::nullopt);
    EXPECT_EQ(service.lastRequest(cardsRoute).query("recording_id"), recordingID.toStdString());
    // The filter's own button removes it. The flash cards are back at once, while the other two
    // question cards need a reload.
    window->click(u"Recording: Tidewell Pay · Technical screen"_s);
    EXPECT_TRUE(kinds().contains(u"fc"_s));
    ASSERT_EVENTUALLY(model->list.qCards.value().size() == 6);
}

TEST_F(QuestionCardsScreenTest, ALatePackReplyDoesNotUndoALaterChoice)
{
    open();
    const standin::HeldReply pack = service.holdNext("GET /api/questions/packs/*");
    window->click(u"Backend essentials"_s);
    // The request has to be on its way before the choice is changed, or there would be no late
    // reply to test.
    ASSERT_EVENTUALLY(pack.reached());
    window->click(u"All Cards"_s);
    pack.release();
    // Waits until the page is done with the pack, so the checks below see the state after its
    // reply.
    ASSERT_EVENTUALLY(!model->busy.value());
    EXPECT_EQ(model->list.selectedPackID.value(), std::nullopt);
    EXPECT_TRUE(kinds().contains(u"fc"_s));

    // The same pack chosen again, now without a delay, shows its four questions alone.
    window->click(u"Backend essentials"_s);
    ASSERT_EVENTUALLY(kinds() == QStringList(4, u"pq"_s));
    window->click(u"Retry storms"_s);
    window->fill(u"Answer to this question"_s, u"Back off with jitter."_s);
    window->click(u"Submit for AI Feedback"_s);
    ASSERT_EVENTUALLY(window->shows(u"AI Evaluation"_s));
    // The answer that was sent stays readable beside its evaluation.
    EXPECT_TRUE(window->shows(u"Back off with jitter."_s));
    EXPECT_EQ(badgeText(*model->list.selectedItem()), u"Review"_s);
}

TEST_F(QuestionCardsScreenTest, EditingAFlashCardKeepsItsJob)
{
    open();
    window->click(tidewellQuestion);
    window->click(u"Edit"_s);
    window->fill(u"Category"_s, u"backend"_s);
    window->click(u"Save"_s);
    ASSERT_EVENTUALLY(window->shows(u"Q&A card updated."_s));
    // Reads the body that was sent, since a job left out of the request would not show in the
    // window.
    const CardInput sent =
        json::decode<CardInput>(QByteArray::fromStdString(service.lastRequest("PUT /api/flashcards/*").body));
    const auto card = std::ranges::find(model->list.flashcards.value(), tidewellQuestion, &FlashCard::question);
    ASSERT_NE(card, model->list.flashcards.value().end());
    // Checked first, because two empty values would also be equal and the next line would prove
    // nothing.
    EXPECT_TRUE(sent.jobId.has_value());
    EXPECT_EQ(sent.jobId, card->jobId);
    EXPECT_EQ(sent.category, u"backend"_s);
}

TEST_F(QuestionCardsScreenTest, ASavedAnswerPatchesTheDueCopyWithoutARequest)
{
    open();
    window->click(paymentQuestion);
    window->fill(u"Your refined answer"_s, u"Keys, and a unique index."_s);
    // From here on, a request for the cards due could come from nothing but the save.
    service.forgetRequests();
    window->click(u"Save Draft"_s);
    ASSERT_EVENTUALLY(window->shows(u"Answer saved."_s));
    // The due list holds its own copy of the card, which the save has to bring up to date as well.
    const auto due = std::ranges::find(model->due.cards.value(), paymentQuestion, &QuestionCard::question);
    ASSERT_NE(due, model->due.cards.value().end());
    EXPECT_EQ(due->myAnswer, u"Keys, and a unique index."_s);
    EXPECT_EQ(service.requestCount(dueRoute), 0);

    window->click(u"Mark Mastered"_s);
    ASSERT_EVENTUALLY(window->shows(u"Marked as mastered."_s));
    EXPECT_TRUE(window->shows(u"Mastered"_s));
}

TEST_F(QuestionCardsScreenTest, ANewerRequestForTheCardsDueEndsTheStepThatAwaitsAnOlderOneAndItsReplyLoses)
{
    open();
    // Builds a due list of one card, which is known by its ID, so that the list on show tells
    // which reply it came from.
    const auto dueReply = [](const std::string &id) {
        return Reply::json(R"({"items": [{"id": ")" + id + R"(", "question": "Q", "status": "new"}],
            "stats": {"due_count": 1, "new_count": 1, "reviewed_today": 0, "mastered_count": 0, "total_count": 1}})");
    };
    const auto listedIDs = [this] {
        QStringList ids;
        for (const QuestionCard &card : model->due.cards.value())
            ids.append(card.id);
        return ids;
    };
    // Both calls apply to the same next request: this one sets its content and the following one
    // keeps it back.
    service.replaceNext(dueRoute, dueReply("older"));
    const standin::HeldReply older = service.holdNext(dueRoute);
    // Starts the step that waits for the reload and keeps it running while the test goes on.
    Running<> step(model->due.reloaded());
    ASSERT_EVENTUALLY(older.reached());

    service.replaceNext(dueRoute, dueReply("newer"));
    model->due.reload();
    ASSERT_EVENTUALLY(listedIDs() == QStringList{u"newer"_s});
    // Gives the waiting step a turn to end, now that the newer reply is in.
    processPendingEvents();
    EXPECT_TRUE(step.isFinished()) << "The step waited for the superseded reply.";
    older.release();
    processPendingEvents();
    // Checked after the older reply has been let go and events have been handled, so it had its
    // chance to overwrite the list.
    EXPECT_EQ(listedIDs(), QStringList{u"newer"_s});
}

TEST_F(QuestionCardsScreenTest, ReloadsAndDueRefetchesKeepTheAnswerBeingWritten)
{
    open();
    window->click(paymentQuestion);
    window->fill(u"Your refined answer"_s, u"Keys and a unique index"_s);
    // The field just filled has the focus. Its address is kept to tell later whether it is still
    // the same widget.
    auto *editor = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Moves the cursor away from the end, where a text that was set anew could not be told from
    // one left alone.
    window->press(Qt::Key_Left);
    window->press(Qt::Key_Left);
    const int position = editor->textCursor().position();

    const std::size_t loads = service.requestCount(cardsRoute), dueLoads = service.requestCount(dueRoute);
    // One after the other: the newer of two due loads supersedes the older, which may then never leave.
    model->due.noteReviewed(model->list.qCards.value().first());
    ASSERT_EVENTUALLY(service.requestCount(dueRoute) > dueLoads);
    // Asks for the lists again, the due one included, hence at least two due loads from here.
    app.notifyLibraryChanged();
    ASSERT_EVENTUALLY(service.requestCount(cardsRoute) > loads && service.requestCount(dueRoute) >= dueLoads + 2);
    ASSERT_EVENTUALLY(!model->loading.value());
    // The same widget, text and cursor: a reload that rebuilt the detail would lose at least one
    // of them.
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), u"Keys and a unique index"_s);
    EXPECT_EQ(editor->textCursor().position(), position);
}

TEST_F(QuestionCardsScreenTest, TheDetailComesAndGoesBesideTheListWithoutMovingIt)
{
    // Makes the list long enough to scroll by 900.
    addQuestionCards(30);
    open();
    ui::ScrollArea *area = nullptr;
    // Starts from whatever widget lies at that point of the list and climbs through its parents to
    // the scroll area around it.
    for (QWidget *widget = window->window().childAt(600, 600); widget && !area; widget = widget->parentWidget())
        area = dynamic_cast<ui::ScrollArea *>(widget);
    ASSERT_NE(area, nullptr);
    area->scrollTo(area->position() + 900);
    // Lets the layout catch up with the scrolling before places are read.
    ui::settle();
    // The visible part of the list in the window's coordinates, the same that boundsOf is compared
    // in.
    const QRect sight(area->mapTo(&window->window(), QPoint()), area->size());
    // A card well down the list, in sight now.
    QString chosen;
    for (const QuestionCard &card : model->list.qCards.value()) {
        // Takes the first card that lies in sight as a whole, not one cut off by the edge.
        if (window->shows(card.question) && sight.contains(window->boundsOf(card.question))) {
            chosen = card.question;
            break;
        }
    }
    ASSERT_FALSE(chosen.isEmpty());
    // Kept as an address, to show later that the row was not built again.
    const QWidget *row = &window->get(chosen);
    // At the very top, a list that jumps back to its start would look as if it had stayed put.
    ASSERT_GT(area->position(), 0);

    window->click(chosen);
    ASSERT_EVENTUALLY(window->shows(u"My Refined Answer"_s));
    EXPECT_EQ(&window->get(chosen), row);
    // Beside the detail it is enough that part of the row is in sight; once the detail is closed,
    // the whole row must be again.
    EXPECT_TRUE(sight.intersects(window->boundsOf(chosen)));
    window->click(u"Close Detail"_s);
    ASSERT_EVENTUALLY(!window->shows(u"My Refined Answer"_s));
    EXPECT_EQ(&window->get(chosen), row);
    EXPECT_TRUE(sight.contains(window->boundsOf(chosen)));
}

TEST_F(QuestionCardsScreenTest, StudyModeHidesAnswersUntilRevealed)
{
    open();
    window->click(u"Study Mode"_s);
    EXPECT_TRUE(window->shows(u"Click to reveal answer"_s));
    window->click(tidewellQuestion);
    EXPECT_TRUE(window->shows(u"Reveal Answer"_s));
    // A grade makes no sense before the answer has been seen, so the rating comes with it.
    EXPECT_FALSE(window->shows(u"Rate Your Mastery"_s));
    window->click(u"Reveal Answer"_s);
    window->click(u"Good"_s);
    // The count and the mastery come back from the service, so the click has been stored and not
    // just drawn.
    ASSERT_EVENTUALLY(window->shows(u"Reviewed 5x · Mastery 4/5"_s));
    window->click(u"Hide Answer"_s);
    EXPECT_TRUE(window->shows(u"Reveal Answer"_s));
}

TEST_F(QuestionCardsScreenTest, DeletingAsksFirstAndTellsTheLibrary)
{
    open();
    // Kept to show at the end that the library was told of the deletion.
    const qint64 revision = app.libraryRevision.value();
    window->click(paymentQuestion);
    window->click(u"Delete Card"_s);
    window->get(u"Delete this Q&A card?"_s);
    window->click(u"Cancel"_s);
    // Cancelling sends nothing, so the card is still there for the second try.
    EXPECT_EQ(service.requestCount("DELETE /api/question-cards/*"), 0);
    window->click(u"Delete Card"_s);
    window->click(u"Delete"_s);
    ASSERT_EVENTUALLY(window->shows(u"Q&A card deleted."_s));
    EXPECT_TRUE(std::ranges::none_of(
        model->list.qCards.value(), [](const QuestionCard &card) { return card.question == paymentQuestion; }));
    // The deleted card was the one selected, so the selection has to go with it.
    EXPECT_EQ(model->list.selectedItemID.value(), std::nullopt);
    EXPECT_GT(app.libraryRevision.value(), revision);
    EXPECT_TRUE(std::ranges::none_of(
        model->due.cards.value(), [](const QuestionCard &card) { return card.question == paymentQuestion; }));
}

TEST_F(QuestionCardsScreenTest, ChangingAQuestionCardShowsTheCardsDueBeforeTheLibraryReloads)
{
    // Two ways to change the same card, run in this order since nothing is left to edit after the
    // deletion. The edit changes the answer and keeps the question, by which the next round finds
    // the card.
    const std::vector<std::pair<std::string, std::function<void(WindowDriver &)>>> changes{
        {"edit",
            [](WindowDriver &window) {
                window.click(u"Edit Card"_s);
                window.fill(u"Answer"_s, u"Keys, and a unique index."_s);
                window.click(u"Save"_s);
            }},
        {"delete",
            [](WindowDriver &window) {
                window.click(u"Delete Card"_s);
                window.click(u"Delete"_s);
            }},
    };
    open();
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        window->click(paymentQuestion);
        const qint64 revision = app.libraryRevision.value();
        service.forgetRequests();
        // Stops the change halfway: the service has stored it, but the due list has not come back.
        const standin::HeldReply due = service.holdNext(dueRoute);
        change(*window);
        ASSERT_EVENTUALLY(due.reached());
        // As long as the due list is awaited, the library has not been told, its cards are not
        // asked for, and the page stays busy.
        EXPECT_EQ(app.libraryRevision.value(), revision);
        EXPECT_EQ(service.requestCount(cardsRoute), 0);
        EXPECT_TRUE(model->busy.value());
        due.release();
        // Exactly one step, so a change is announced once.
        ASSERT_EVENTUALLY(app.libraryRevision.value() == revision + 1 && !model->busy.value());
        ASSERT_EVENTUALLY(service.requestCount(cardsRoute) == 1 && !model->loading.value());
        // One load by the change itself and one by the library's reload that follows.
        EXPECT_EQ(service.requestCount(dueRoute), 2);
    }
}

TEST_F(QuestionCardsScreenTest, FailuresAreShownAndLoseNothing)
{
    service.replaceNext(cardsRoute, Reply::refusal(503, "No cards."));
    service.replaceNext("GET /api/flashcards", Reply::refusal(503, "No flash cards."));
    // Built by hand, as open would wait for question cards that never arrive here.
    model = std::make_shared<QuestionCardsModel>(app);
    window.emplace(questionCardsPage(model.get()).owning(model->holdForView()), QSize(1180, 760));
    ASSERT_EVENTUALLY(window->shows(u"No cards."_s));
    // Two lists fail, and the message of the question cards is the one shown.
    EXPECT_FALSE(window->shows(u"No flash cards."_s));
    window->screenshot(u"cards-error"_s);
}

// The whole application with its own window, for what the page does inside the library.
struct QuestionCardsInLibraryTest : testing::Test, ApplicationFixture {
    QuestionCardsInLibraryTest() : ApplicationFixture({.service = {.sampleData = true}}) {}
};

TEST_F(QuestionCardsInLibraryTest, TheHeaderReloadsTheTabAndTheNextAccountSeesNoneOfTheLastOnesCards)
{
    const QString ownQuestion = u"Only the first account asked this"_s;
    // Stored for the first account before its cards are loaded, as the mark by which that
    // account's list is known.
    service.call(service.account, "POST", "/api/question-cards",
        R"({"question": "Only the first account asked this", "answer": "", "language": "en"})");
    app.libraryTab = LibraryTab::cards;
    app.section = WorkspaceSection::library;
    ASSERT_EVENTUALLY(window.shows(ownQuestion));

    // The library's header commands the tab; its reload is still on its way when the user changes.
    const standin::HeldReply late = service.holdNext(cardsRoute);
    window.click(u"Refresh"_s);
    // The first account's reload must be under way before the other one signs in.
    ASSERT_EVENTUALLY(late.reached());
    signIn(service.signIn("other@example.com"));
    app.libraryTab = LibraryTab::cards;
    app.section = WorkspaceSection::library;
    // The sample cards exist for the new account too, so this one tells that its list has loaded.
    ASSERT_EVENTUALLY(window.shows(tidewellQuestion));
    // The change of account gives up the old request and does not just ignore its reply.
    ASSERT_EVENTUALLY(late.abandoned());
    late.release();
    EXPECT_FALSE(window.shows(ownQuestion));
}

} // namespace
