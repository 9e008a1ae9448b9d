/*
 * Four scenarios time the stories pages: a market of 5,000 entries, a reader and an editor with
 * 200 questions, and an editor that waits for an AI draft. The market and the reader use
 * StoriesPage, which waits for the first load before a scenario replaces any reply; the editors
 * open their sheet directly. Where the decoding of a reply is not to be counted, an observer of
 * the model's value starts the timer, and the time is read once the window has settled and
 * painted.
 */
#include "Core/Json.h"
#include "Core/Observation.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Kit.h"
#include "Domain/Story.h"
#include "Screens/Stories/Editor/StoryEditorSheet.h"
#include "Screens/Stories/StoriesModel.h"
#include "Screens/Stories/StoriesScreen.h"
#include "support/Measure.h"
#include "support/Painting.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

using ui::ScrollArea;

namespace {

constexpr int marketSize = 5000;
constexpr int frameCount = 300;
constexpr int pointsPerFrame = 40;
constexpr int rounds = 10, questionsPerRound = 20;

// Numbers share 40 authors, so stories 0 and 40 are both by "Author 0", while ids and titles stay
// distinct.
InterviewStory listed(int number)
{
    return {
        .id = u"story-%1"_s.arg(number),
        .revisionId = u"r1"_s,
        .creatorId = u"@author%1"_s.arg(number % 40),
        .author = u"Author %1"_s.arg(number % 40),
        .company = u"Tidewell Pay"_s,
        .role = u"Backend Engineer"_s,
        .month = u"2026-11"_s,
        .title = u"Story number %1 about the ledger"_s.arg(number),
        .kind = u"experienced"_s,
        .outcome = u"offer"_s,
        .questionCount = 4,
        .likes = 3,
        .rating = 4.5,
    };
}

/// A story of ten rounds of twenty questions, each with notes in Markdown.
InterviewStory full()
{
    // Built on listed(0), so the full story has the same id as the entry that the reader scenario
    // opens.
    InterviewStory story = listed(0);
    QList<StoryRound> body;
    for (int round = 0; round < rounds; ++round) {
        StoryRound written{.label = u"Round %1"_s.arg(round + 1)};
        // Question numbers start again in each round, from part 0 to part 19, so a question's text
        // occurs ten times in the story.
        for (int question = 0; question < questionsPerRound; ++question)
            written.questions.append({u"How would you design part %1?"_s.arg(question),
                u"Start from the **postings**, derive balances, and keep `idempotency` keys.\n\n- hot accounts\n- retries"_s});
        body.append(written);
    }
    story.rounds = body;
    story.reflection = u"Read their engineering blog."_s;
    story.questionCount = rounds * questionsPerRound;
    return story;
}

struct StoriesPage : WorkspaceFixture {
    StoriesPage()
    {
        model = std::make_shared<StoriesModel>(app);
        hold = model->holdForView();
        window.emplace(storiesPage(model.get()).owning(hold), QSize(1180, 760));
        // An empty market that is not loading is also the state before a load starts, so both
        // conditions are asked for.
        if (!waitUntil([&] { return !model->market.loading.value() && !model->market.isEmpty(); }))
            throw std::runtime_error("The market did not load.");
    }

    std::shared_ptr<StoriesModel> model;
    std::shared_ptr<const void> hold;
    std::optional<WindowDriver> window;
};

} // namespace

SCENARIO(StoriesMarketOf5000)
{
    QList<InterviewStory> items;
    for (int number = 0; number < marketSize; ++number)
        items.append(listed(number));
    // Total and limit both equal the number of items, so this one page is the whole market.
    StoryPage page{.items = items, .total = marketSize, .limit = marketSize, .creatorBps = 7000, .tiers = {0, 199}};
    const std::string reply = json::encode(page).toStdString();

    StoriesPage stories;
    // Replaced after the page's own first load, so that the reload below is the request that gets
    // the 5,000 stories.
    stories.service.replaceNext("GET /api/stories/catalog", standin::Reply::json(reply));
    QElapsedTimer sinceDecoded;
    // Runs when the model's items change, which is after decoding. The size test keeps other
    // changes of the list, such as a smaller one, from starting the timer.
    const Subscription decoded = observe(stories.model->market.items(), [&] {
        if (stories.model->market.items().value().size() == marketSize)
            sinceDecoded.start();
    });
    stories.model->reloadMarket();
    if (!waitUntil([&] { return stories.window->find(u"Story number 0 about the ledger"_s) != nullptr; }))
        throw std::runtime_error("The market was not shown.");
    ui::settle();
    processPendingEvents();
    report("Stories: 5,000 stories shown after their decoded reply", sinceDecoded.nsecsElapsed() / 1e6, 50, "ms");

    const QPointer<ScrollArea> area = &largestScrollArea(stories.window->window());
    QList<double> frames;
    // The loop ends early if the scroll area is destroyed, since the QPointer is then null.
    for (int frame = 0; frame < frameCount && area; ++frame)
        frames.append(untilPainted([&] { area->scrollTo(area->position() + pointsPerFrame); }));
    report("Stories: scrolling 5,000 stories, median frame", percentile(frames, 0.5), 8, "ms");
    report("Stories: scrolling 5,000 stories, p95 frame", percentile(frames, 0.95), 8, "ms");
}

SCENARIO(StoriesReaderOf200Questions)
{
    StoriesPage stories;
    const InterviewStory story = full();
    stories.service.replaceAlways(
        "GET /api/stories/items/*/read", standin::Reply::json(json::encode(story).toStdString()));
    // Each change of the content starts the timer afresh, so the time counts from the last one
    // before the story is shown.
    QElapsedTimer sinceArrived;
    const Subscription arrived = observe(stories.model->selectedStoryContent, [&] { sinceArrived.start(); });
    stories.model->openStory(listed(0));
    if (!waitUntil([&] { return stories.window->find(u"Read their engineering blog."_s) != nullptr; }))
        throw std::runtime_error("The story was not shown.");
    ui::settle();
    processPendingEvents();
    report("Stories: a story of 200 questions shown after its reply", sinceArrived.nsecsElapsed() / 1e6, 100, "ms");

    ScrollArea &area = largestScrollArea(stories.window->window());
    // Moved away from the top so that a jump back would show in the position; the empty change
    // after it lets the scroll be painted before anything is noted.
    area.scrollTo(2000);
    untilPainted([] {});
    // The reader counts from 1, so part 19 is shown as question 20. The QPointer turns null if the
    // block is destroyed, which is how the report on rebuilt blocks tells.
    const QPointer<QWidget> question = stories.window->find(u"20. How would you design part 19?"_s);
    const double position = area.position();
    // The reply differs from the story on screen only in the like and its count, from 3 to 4, so
    // no question gives a reason to be built again.
    InterviewStory liked = story;
    liked.liked = true;
    liked.likes = 4;
    stories.service.replaceNext(
        "PATCH /api/stories/items/*/feedback", standin::Reply::json(json::encode(liked).toStdString()));
    QElapsedTimer sinceLiked;
    const Subscription likedNow = observe(stories.model->selectedStory, [&] { sinceLiked.start(); });
    stories.model->toggleLike(*stories.model->selectedStory.value());
    if (!waitUntil([&] { return stories.model->selectedStory.value()->liked == true; }))
        throw std::runtime_error("The like was not applied.");
    ui::settle();
    processPendingEvents();
    report("Stories: a like painted in a story of 200 questions", sinceLiked.nsecsElapsed() / 1e6, 16, "ms");
    report("Stories: question blocks rebuilt by a like", question ? 0 : 1, 0, "blocks");
    report("Stories: points the reader moved on a like", std::abs(area.position() - position), 0, "points");
}

SCENARIO(StoriesEditorOf200Questions)
{
    WorkspaceFixture fixture;
    // The lambda is called on the spot: it turns the full story into one with an edit token and
    // owner access before the draft is made from it.
    StoryEditorInput input{.draft = StoryDraft::from([] {
        InterviewStory story = full();
        story.editToken = u"token"_s;
        story.access = u"owner"_s;
        return story;
    }())};
    input.tiers = {0, 199};
    input.reviewPolicy = u"policy"_s;
    WindowDriver window(storyEditorSheet(fixture.app, input, [] {}, [] {}), QSize(760, 700));
    untilPainted([] {});
    QWidget *field = window.find(u"Question 1"_s);
    if (!field)
        throw std::runtime_error("The editor was not shown.");
    field->setFocus();
    QList<double> keys;
    for (int key = 0; key < 200; ++key) {
        keys.append(millisecondsOf([&] {
            // Focus may be missing when the window is not the active one; the key then goes to the
            // field itself.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {}, u"a"_s);
            QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : field, &press);
            ui::settle();
            QCoreApplication::sendPostedEvents();
        }));
    }
    report("Stories: a key in the editor of 200 questions, p99", percentile(keys, 0.99), 16, "ms");
}

SCENARIO(StoriesAIDraftKeepsTheWindowResponsive)
{
    WorkspaceFixture fixture;
    // Held before the sheet exists, because the sheet asks for the draft by itself when it is
    // given a recording; nothing is clicked here.
    const auto held = fixture.service.holdNext("POST /api/stories/imports/audio/*/parse");
    // What the reply says does not matter here, only the wait for it.
    StoryEditorInput input{.initialRecordingID = u"6f1c2b9e-3d4a-4c8b-9e2f-1a5b7c9d0e21"_s};
    WindowDriver window(storyEditorSheet(fixture.app, input, [] {}, [] {}), QSize(760, 700));
    if (!waitUntil([&] { return held.reached(); }))
        throw std::runtime_error("The draft was not asked for.");
    const StallMeter stalls;
    QElapsedTimer waiting;
    waiting.start();
    // The draft is on its way all this while; the window goes on painting and taking keys.
    while (waiting.elapsed() < 3000) {
        // Looked up anew on each pass, as the sheet may build its fields again meanwhile. Without
        // a field the pass only runs the pending events.
        QWidget *field = window.find(u"Title"_s);
        if (field) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {}, u"a"_s);
            QCoreApplication::sendEvent(field, &press);
        }
        processPendingEvents();
    }
    // Released after at least three seconds of waiting. The meter is read later, so a stall from
    // taking in the reply counts as well.
    held.release();
    if (!waitUntil([&] { return window.shows(u"AI Draft from Recording"_s); }))
        throw std::runtime_error("The editor went away.");
    report("Stories: the longest stall while an AI draft is on its way", stalls.longestMilliseconds(), 50, "ms");
}
