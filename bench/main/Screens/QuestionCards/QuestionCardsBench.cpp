/*
 * One scenario times the question cards tab over 7,000 cards, first while a word is typed and
 * erased in the search, then while the grid scrolls. LargeLibrary replaces three replies of the
 * service with generated lists and waits until the model holds the cards. Keys and scroll steps
 * both go through millisecondsToPaint(), so their times include layout and painting.
 */
#include "Core/Json.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Screens/QuestionCards/QuestionCardsScreen.h"
#include "Session/Workspace.h"
#include "support/Measure.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

constexpr int flashCardCount = 5000, questionCardCount = 2000, packCount = 300;
constexpr double frameMilliseconds = 16, scrollFrameMilliseconds = 8;

template <class T> standin::Reply replyOf(const T &value)
{
    return standin::Reply::json(json::encode(value).toStdString());
}

/// The tab over a large library: 5,000 flash cards, 2,000 question cards and 300 packs.
struct LargeLibrary : WorkspaceFixture {
    LargeLibrary()
    {
        QList<FlashCard> flash;
        // The remainders mix the cards: categories alternate, mastery runs from 0 to 5, and below
        // every third question card is mastered.
        for (int index = 0; index < flashCardCount; ++index)
            flash.append({.id = u"f%1"_s.arg(index),
                .question = u"How does consistent hashing place key %1? 一致性哈希"_s.arg(index),
                .answer = u"Each node owns an arc of the ring; a key goes to the next node clockwise."_s.repeated(2),
                .category = index % 2 ? u"system_design"_s : u"technical"_s,
                .masteryLevel = index % 6});
        QuestionCardsPage page;
        for (int index = 0; index < questionCardCount; ++index)
            page.items.append({.id = u"q%1"_s.arg(index),
                .question = u"Tell me about project %1 and what you would change."_s.arg(index),
                .myAnswer = u"We shipped it in stages, measuring each one."_s,
                .status = index % 3 ? u"review"_s : u"mastered"_s});
        QList<QuestionPack> packs;
        for (int index = 0; index < packCount; ++index)
            packs.append({.id = u"p%1"_s.arg(index), .title = u"Pack %1"_s.arg(index), .questionCount = 3});
        // Replaced for good and before the model exists: the first load has to get these lists,
        // and so does each later request, such as the one an emptied search makes.
        service.replaceAlways("GET /api/flashcards", replyOf(flash));
        service.replaceAlways("GET /api/question-cards", replyOf(page));
        service.replaceAlways("GET /api/questions/packs", replyOf(packs));

        model = std::make_shared<QuestionCardsModel>(app);
        window.emplace(questionCardsPage(model.get()).owning(model->holdForView()), QSize(1180, 760));
        // Counts flash cards and question cards together, 5,000 + 2,000. The packs are not part of
        // this condition.
        if (!waitUntil([&] { return model->list.baseItems.value().size() >= flashCardCount + questionCardCount; }))
            throw std::runtime_error("The library did not load.");
    }

    // The page in the window was given a raw pointer to the model, so the window is declared after
    // it and destroyed before it.
    std::shared_ptr<QuestionCardsModel> model;
    std::optional<WindowDriver> window;
};

// Settling and running the pending events belong to the measured time, since the change alone may
// only schedule the work.
double millisecondsToPaint(const std::function<void()> &change)
{
    return millisecondsOf([&] {
        change();
        ui::settle();
        processPendingEvents();
    });
}

// The event goes straight to the widget with the focus, so the search field must have been clicked
// first. sendEvent() returns after the key was handled, which is why the event can live on the
// stack.
double millisecondsToType(int key, const QString &typed)
{
    return millisecondsToPaint([&] {
        QKeyEvent press(QEvent::KeyPress, key, {}, typed);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    });
}

} // namespace

SCENARIO(QuestionCardsSearchALargeLibrary)
{
    LargeLibrary library;
    library.window->click(u"Search Q&A cards, topics, or answers…"_s);
    QList<double> keys;
    // The word stands in the question of all 5,000 flash cards and in no question card, so typing
    // it narrows the list and erasing it brings the rest back.
    const QString word = u"hashing"_s;
    // Seven letters and seven Backspaces in each of eight rounds give 112 samples.
    for (int round = 0; round < 8; ++round) {
        for (const QChar letter : word)
            keys.append(millisecondsToType(Qt::Key_A + letter.toLower().unicode() - u'a', letter));
        for (qsizetype index = 0; index < word.size(); ++index)
            keys.append(millisecondsToType(Qt::Key_Backspace, {}));
        // An emptied search asks the service for the first page again; its reply is no key's work.
        if (!waitUntil([&] { return !library.model->list.questionCardPages.loading.value(); }))
            throw std::runtime_error("The list did not reload.");
        processPendingEvents();
    }
    if (!library.model->list.search.value().isEmpty())
        throw std::runtime_error("The keys did not arrive.");
    report("Q&A Cards: a key in the search over 7,000 items, median", percentile(keys, 0.5), frameMilliseconds, "ms");
    report("Q&A Cards: a key in the search over 7,000 items, p99", percentile(keys, 0.99), frameMilliseconds, "ms");

    // Clearing the search asked the service for the first page again.
    if (!waitUntil([&] { return !library.model->list.questionCardPages.loading.value(); }))
        throw std::runtime_error("The list did not reload.");
    processPendingEvents();
    // The scroll area under a point in the middle of the grid.
    QPointer<ui::ScrollArea> area;
    // Starts at the innermost widget under the point and climbs through the parents to the first
    // scroll area; without one the loop ends at the null parent of the window.
    for (QWidget *widget = library.window->window().childAt(600, 600); widget && !area; widget = widget->parentWidget())
        area = dynamic_cast<ui::ScrollArea *>(widget);
    if (!area)
        throw std::runtime_error("The grid is not shown.");
    QList<double> frames;
    for (int frame = 0; frame < 300; ++frame)
        frames.append(millisecondsToPaint([&] {
            // QPointer turns null when its widget is destroyed, so a grid that is rebuilt during
            // the scroll stops the run here instead of leaving a dangling pointer.
            if (!area)
                throw std::runtime_error("The grid was built again while it scrolled.");
            area->scrollTo(area->position() + 40);
        }));
    report(
        "Q&A Cards: the grid of 7,000 scrolls, median frame", percentile(frames, 0.5), scrollFrameMilliseconds, "ms");
    report("Q&A Cards: the grid of 7,000 scrolls, p95 frame", percentile(frames, 0.95), scrollFrameMilliseconds, "ms");
}
