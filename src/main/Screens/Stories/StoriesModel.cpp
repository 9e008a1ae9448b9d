/*
 * Runs the story market, its reader and the author's studio. The lists fetch through methods of
 * this class, so each market page that arrives also leaves its terms in `page`, from which the
 * editor is later set up. User actions start tasks that call the service and then bring the lists
 * and the open story into line with the reply; most failures end up in `errorMessage`, while the
 * market list keeps its own. Retiring, withdrawing or discarding a story ends in loadStudio(), and
 * a change in the drafts starts the polling of reviews still under way.
 */
#include "Screens/Stories/StoriesModel.h"

#include "Core/Activity.h"
#include "Core/Clock.h"
#include "Core/Concurrency.h"
#include "Core/Failure.h"
#include "Core/Phrase.h"
#include "Core/Taken.h"
#include "Core/TextRules.h"
#include "Data/Requests.h"
#include "Data/StoryRepository.h"
#include "Design/Links.h"
#include "Screens/Shared/Handoffs.h"
#include "Screens/Shared/HostCommands.h"
#include "Session/Workspace.h"

namespace {

// An empty ID counts as none, so a hand-off that carries blank IDs opens nothing.
bool isFilled(const std::optional<QString> &id)
{
    return id && !id->isEmpty();
}

} // namespace

QString StoryEditorTarget::newStoryEditorID()
{
    return newUUID();
}

StoriesModel::StoriesModel(Workspace &app) : ScreenModel(app)
{
    reloadMarket();
    // The poll hangs on the drafts themselves, so whichever load brings in a story under review
    // starts it. The poll also replaces drafts and so comes back through here; the isRunning()
    // test keeps it from starting a second one.
    m_moderation = observe(drafts.items(), [this] {
        if (hasActiveModeration() && !m_poll.isRunning())
            m_poll.start(pollActiveModeration());
    });
    m_draftRequests = takeRequests(app, app.storyDraftSourceNonce, [this] { takeDraftRequest(); });
}

qint64 StoriesModel::marketTotal() const
{
    // Zero also stands for a total not known yet, before the first catalog page has arrived.
    return page.value() ? page.value()->total : 0;
}

// Looks first at the content loaded for the reader, which must match the selected story in both ID
// and revision, then at the selected story itself if it carries its rounds. Content held at
// revision A is thus not shown for a story now selected at revision B.
std::optional<InterviewStory> StoriesModel::shownContent() const
{
    const std::optional<InterviewStory> story = selectedStory;
    if (!story)
        return std::nullopt;
    if (const std::optional<InterviewStory> content = selectedStoryContent;
        content && content->id == story->id && content->revisionId == story->revisionId)
        return content;
    if (story->rounds)
        return story;
    return std::nullopt;
}

bool StoriesModel::isSelected(const QString &storyID) const
{
    const std::optional<InterviewStory> &story = selectedStory.value();
    return story && story->id == storyID;
}

bool StoriesModel::hasActiveModeration() const
{
    return std::ranges::any_of(drafts.items().value(),
        [](const InterviewStory &story) { return story.moderation && story.moderation->active(); });
}

void StoriesModel::chooseTab(StoriesTab next)
{
    // Choosing the tab already open loads nothing; the Refresh button calls loadCurrentTab()
    // directly and so does load it again.
    if (tab.value() == next)
        return;
    tab = next;
    loadCurrentTab();
}

void StoriesModel::loadCurrentTab()
{
    switch (tab.value()) {
    case StoriesTab::market:
        reloadMarket();
        break;
    case StoriesTab::jobs:
        // The job list is not held by this model; the hosted pane is given this trigger and loads
        // for itself.
        raise(jobsMarketRefreshTrigger);
        break;
    case StoriesTab::studio:
        reloadStudio();
        break;
    }
}

// The market

Task<StoryPage> StoriesModel::catalogPage(StoryFilter query, qint64 offset)
{
    StoryPage received = co_await app.api.repository.stories().catalog(query, offset);
    // Only the terms are kept here; the stories are the paged list's.
    StoryPage terms = received;
    terms.items.clear();
    page = terms;
    co_return received;
}

void StoriesModel::reloadMarket()
{
    market.reset(filter.value());
    m_marketWatch.start([this]() -> Task<> {
        // The check below has to wait for this page, because it compares the open story with what
        // the new query brought.
        co_await market.firstPage();
        // A reader whose story left the list closes with it.
        if (const std::optional<InterviewStory> story = selectedStory; story && !market.store.contains(story->id))
            clearSelection();
    });
}

void StoriesModel::loadMoreStories()
{
    market.loadMore();
}

void StoriesModel::clearSearch()
{
    modify(filter, [](StoryFilter &query) { query.q.clear(); });
    reloadMarket();
}

// The reader

void StoriesModel::clearSelection()
{
    // A full story still on its way must not bring the reader back.
    m_reader.cancel();
    showRatePopover = false;
    selectedStory = std::nullopt;
    selectedStoryContent = std::nullopt;
    loadingStoryContent = false;
}

void StoriesModel::openStory(const InterviewStory &story)
{
    m_reader.start(openStoryTask(story));
}

// Shows a story in two steps: first what the caller already had, then the full story from the
// service. A failure leaves the story selected with whatever content was at hand.
Task<> StoriesModel::openStoryTask(InterviewStory story)
{
    showRatePopover = false;
    selectedStory = story;
    // Content already held for this very revision is kept, so opening the same story again does
    // not blank the reader. Otherwise the given story's own rounds serve if it has them, and the
    // old content is dropped.
    if (const std::optional<InterviewStory> held = selectedStoryContent;
        !(held && held->id == story.id && held->revisionId == story.revisionId))
        selectedStoryContent = story.rounds ? std::optional(story) : std::nullopt;
    // With content at hand the request still goes out, but the reader keeps showing the text
    // rather than a loading state.
    loadingStoryContent = !selectedStoryContent.value().has_value();
    try {
        const InterviewStory full = co_await app.api.repository.stories().item(story.id, true);
        selectedStory = full;
        // A reply without rounds leaves the held content alone; shownContent() still hides it if
        // the revision has moved on.
        if (full.rounds)
            selectedStoryContent = full;
        loadingStoryContent = false;
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
        loadingStoryContent = false;
    }
}

void StoriesModel::closeReader()
{
    clearSelection();
}

void StoriesModel::toggleLike(const InterviewStory &story)
{
    // An absent mark counts as not liked, so the first toggle sends true. Nothing changes on
    // screen until the service has replied.
    m_actions.start(feedback(story, {.liked = !story.liked.value_or(false)}));
}

void StoriesModel::toggleSave(const InterviewStory &story)
{
    m_actions.start(feedback(story, {.saved = !story.saved.value_or(false)}));
}

void StoriesModel::rate(const InterviewStory &story, int stars)
{
    showRatePopover = false;
    // Keeps the rating within 1 to 5: 0 is sent as 1, and 7 as 5.
    m_actions.start(feedback(story, {.rating = std::clamp(stars, 1, 5)}));
}

void StoriesModel::openWeb(const InterviewStory &story) const
{
    followLink(story.publicURL());
}

// Shared by likes, saves and ratings. The story in the reply replaces the listed one, if it is
// still in the market list, and the selected one, if the reader is still on it.
Task<> StoriesModel::feedback(InterviewStory story, StoryFeedback given)
{
    try {
        const InterviewStory updated = co_await app.api.repository.stories().feedback(story.id, given);
        if (market.store.contains(updated.id))
            market.store.replace(updated);
        // Read after the wait, since the reader may have been closed or moved to another story in
        // the meantime.
        const std::optional<InterviewStory> selected = selectedStory;
        if (!selected || selected->id != updated.id)
            co_return;
        // A new revision or a changed access can mean different rounds, so the story is then
        // fetched again; an ordinary like changes neither and costs no second request.
        const bool reload = updated.revisionId != selected->revisionId || updated.access != selected->access;
        // The held rounds stay: a like changes nothing that they show.
        selectedStory = updated;
        if (reload)
            openStory(updated);
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
    }
}

void StoriesModel::blockPendingAuthor()
{
    if (const std::optional<InterviewStory> story = taken(storyPendingBlock))
        runToTheEnd(blockAuthor(*story));
}

Task<> StoriesModel::blockAuthor(InterviewStory story)
{
    try {
        co_await app.api.repository.stories().block(story.creatorId, true);
        // The IDs are gathered before the first removal, so that the loop does not walk a list
        // while it is being changed.
        QStringList written;
        for (const InterviewStory &listed : market.items().value()) {
            if (listed.creatorId == story.creatorId)
                written.append(listed.id);
        }
        for (const QString &id : written)
            market.store.remove(id);
        // Compares authors rather than stories: the reader also closes when it is on another story
        // by the blocked author.
        if (const std::optional<InterviewStory> selected = selectedStory;
            selected && selected->creatorId == story.creatorId)
            clearSelection();
        infoMessage = text("已屏蔽作者「%1」。", "Blocked author \"%1\".").arg(story.author);
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
    }
}

void StoriesModel::unblock(const StoryBlock &block)
{
    runToTheEnd(unblockAuthor(block));
}

Task<> StoriesModel::unblockAuthor(StoryBlock block)
{
    errorMessage = Phrase();
    try {
        // block.id is both the ID the service is asked to unblock and the key of the row removed
        // below.
        co_await app.api.repository.stories().block(block.id, false);
        blockedAuthors.store.remove(block.id);
        infoMessage = text("已解除对「%1」的屏蔽。", "Unblocked \"%1\".").arg(block.author);
    } catch (const std::exception &failure) {
        errorMessage = phraseOf(failure);
    }
}

void StoriesModel::storyReported()
{
    infoMessage =
        text("已提交举报，我们会尽快核查。", "Report submitted. Thank you for helping keep the community safe.");
}

// The studio

Task<QList<InterviewStory>> StoriesModel::ownStories()
{
    return app.api.repository.stories().drafts(0);
}

// The request leaves at once, but its result is held back until loadStudio() opens `m_blocksTurn`,
// so blocked authors do not appear ahead of the stories and earnings. It relies on a fresh
// completion having been set before the list is reset.
Task<QList<StoryBlock>> StoriesModel::blocksInTurn()
{
    const Started blocks(app.api.repository.stories().blocks());
    co_await Completion<>(m_blocksTurn);
    co_return co_await blocks.outcome();
}

void StoriesModel::reloadStudio()
{
    m_studio.start(loadStudio());
}

Task<> StoriesModel::loadStudio()
{
    const bool hadPage = page.value().has_value();
    const StoryRepository stories = app.api.repository.stories();
    // The three leave together; their replies are taken in this order whichever comes first.
    m_blocksTurn = Completion<>();
    drafts.reset();
    const Started earnings(stories.earnings(0));
    blockedAuthors.reset();
    co_await drafts.firstPage();
    // The first failure is the one reported: an error of the drafts is kept over one of the
    // earnings, and it is shown once the rest of the studio has had its turn.
    Phrase pending = drafts.error;
    try {
        creatorEarnings.received(co_await earnings.outcome());
    } catch (const std::exception &failure) {
        if (pending.isEmpty())
            pending = phraseOf(failure);
    }
    // Should it fail, the list of blocks stays as it was; it is no reason to bother the author.
    m_blocksTurn.succeed();
    // Awaited only now that the turn is open; any earlier, the load would wait on blocksInTurn()
    // while that waited for this method.
    co_await blockedAuthors.firstPage();
    // The market may have brought the terms during the waits above, in which case the extra
    // catalog request is spared.
    if (!hadPage && !page.value()) {
        // Should it fail, the editor asks again for the terms it needs.
        if (std::optional<StoryPage> terms = co_await attempt(stories.catalog(StoryFilter{}, 0))) {
            terms->items.clear();
            page = terms;
        }
    }
    if (!pending.isEmpty())
        errorMessage = pending;
}

// Ends by itself once no draft is under active review; the observer set in the constructor starts
// it again when one appears. Each round begins with the pause, so a story just loaded is not asked
// about at once.
Task<> StoriesModel::pollActiveModeration()
{
    while (hasActiveModeration()) {
        co_await sleepFor(pollInterval);
        // Collected up front, because the drafts can change at each wait in the loop that asks for
        // them.
        QStringList active;
        for (const InterviewStory &story : drafts.items().value()) {
            if (story.moderation && story.moderation->active())
                active.append(story.id);
        }
        for (const QString &id : active) {
            // A failed look is asked again in the next round.
            const std::optional<InterviewStory> current =
                co_await attempt(app.api.repository.stories().reviewStatus(id));
            if (!current)
                continue;
            drafts.store.replace(*current);
        }
    }
}

void StoriesModel::openNewStory()
{
    editorTarget = StoryEditorTarget{};
}

void StoriesModel::editStory(const InterviewStory &story)
{
    m_actions.start(reportingTo(errorMessage, openDraftForEditing(story), {.keepsEarlier = true}));
}

// Editing starts from the draft as the service holds it, not from the listed row. The target is
// set after the reply, so a failed request opens no editor.
Task<> StoriesModel::openDraftForEditing(InterviewStory story)
{
    const InterviewStory full = co_await app.api.repository.stories().draft(story.id);
    editorTarget = StoryEditorTarget{.storyID = full.id, .draft = StoryDraft::from(full)};
}

void StoriesModel::retirePendingStory()
{
    if (const std::optional<InterviewStory> story = taken(storyPendingRetire))
        runToTheEnd(reportingTo(errorMessage, retireStory(*story), {.keepsEarlier = true}));
}

Task<> StoriesModel::retireStory(InterviewStory story)
{
    co_await app.api.repository.stories().retire(story.id);
    // Reached only if the service retired the story; a throw above leaves the studio as it is.
    co_await loadStudio();
}

void StoriesModel::withdrawOrDiscardPendingStory()
{
    if (const std::optional<InterviewStory> story = taken(storyPendingWithdraw))
        runToTheEnd(reportingTo(errorMessage, withdrawOrDiscard(*story), {.keepsEarlier = true}));
}

Task<> StoriesModel::withdrawOrDiscard(InterviewStory story)
{
    // Which of the two happens is not decided here: the call is given the whole story, not just
    // its ID.
    co_await app.api.repository.stories().changeSubmission(story);
    co_await loadStudio();
}

// The hand-off from recordings and library documents

void StoriesModel::takeDraftRequest()
{
    // Copied before the properties are cleared. Clearing them makes a request count once, while
    // the task below goes on with the copies.
    const std::optional<QString> recordingID = app.storyDraftSourceRecordingID.value();
    const std::optional<QString> documentID = app.storyDraftSourceDocumentID.value();
    if (!isFilled(recordingID) && !isFilled(documentID))
        return;
    app.storyDraftSourceRecordingID = std::nullopt;
    app.storyDraftSourceDocumentID = std::nullopt;
    chooseTab(StoriesTab::studio);
    m_actions.start([this, recordingID, documentID]() -> Task<> {
        // The terms are sought before the target is set, because the editor sheet reads `page`
        // when it is built.
        if (!page.value()) {
            // Should it fail, the editor asks for the terms itself.
            if (std::optional<StoryPage> terms =
                    co_await attempt(app.api.repository.stories().catalog(StoryFilter{}, 0))) {
                terms->items.clear();
                page = terms;
            }
        }
        StoryEditorTarget target{.sourceRecordingID = recordingID, .sourceDocumentID = documentID};
        target.draft.author = user->account.value().name;
        editorTarget = target;
    });
}
