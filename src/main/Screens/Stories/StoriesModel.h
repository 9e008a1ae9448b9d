#pragma once

#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Data/Requests.h"
#include "Domain/Story.h"
#include "Domain/StoryDraft.h"
#include "Domain/StoryEarnings.h"
#include "Domain/StoryFilter.h"
#include "Screens/Shared/ScreenModel.h"
#include "Screens/Stories/Earnings/EarningsModel.h"

#include <QProperty>

enum class StoriesTab { market, jobs, studio };

/// What the story editor is open on.
struct StoryEditorTarget {
    QString id = newStoryEditorID();
    std::optional<QString> storyID; ///< Absent for a new story.
    StoryDraft draft;
    std::optional<QString> sourceRecordingID, sourceDocumentID; ///< What the AI drafts the story from.

    static QString newStoryEditorID();
    bool operator==(const StoryEditorTarget &) const = default;
};

/// The community interview stories: the market with its reader, and the author's own studio.
class StoriesModel : public ScreenModel {
public:
    /// How often the studio asks how a review is going, while one runs.
    static constexpr std::chrono::seconds pollInterval{5};

    explicit StoriesModel(Workspace &app);

    QProperty<StoriesTab> tab{StoriesTab::market};
    /// The query being edited; the list shows `market.query()`, the one last loaded.
    QProperty<StoryFilter> filter;
    /// The last catalog page, for the terms it states to authors.
    QProperty<std::optional<StoryPage>> page;
    qint64 marketTotal() const;

    // The reader
    QProperty<std::optional<InterviewStory>> selectedStory;
    QProperty<std::optional<InterviewStory>> selectedStoryContent;
    QProperty<bool> loadingStoryContent{false};
    QProperty<bool> showRatePopover{false};
    QProperty<std::optional<InterviewStory>> reportingStory;
    QProperty<std::optional<InterviewStory>> storyPendingBlock;
    /// What the reader shows: the full story loaded for the selected one at its revision, or nothing yet.
    std::optional<InterviewStory> shownContent() const;
    bool isSelected(const QString &storyID) const;

    // The studio
    QProperty<std::optional<StoryEditorTarget>> editorTarget;
    QProperty<std::optional<InterviewStory>> storyPendingRetire;
    QProperty<std::optional<InterviewStory>> storyPendingWithdraw;
    bool hasActiveModeration() const;

    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;
    /// Raised to have the open-jobs pane load again.
    QProperty<int> jobsMarketRefreshTrigger{0};

    void chooseTab(StoriesTab next);
    void loadCurrentTab();
    void reloadMarket();
    void loadMoreStories();
    void clearSearch();

    void openStory(const InterviewStory &story);
    void closeReader();
    void toggleLike(const InterviewStory &story);
    void toggleSave(const InterviewStory &story);
    void rate(const InterviewStory &story, int stars);
    void openWeb(const InterviewStory &story) const;
    void blockPendingAuthor();
    void unblock(const StoryBlock &block);

    void openNewStory();
    void editStory(const InterviewStory &story);
    void retirePendingStory();
    void withdrawOrDiscardPendingStory();
    void reloadStudio();
    void storyReported();

    Task<> loadStudio();
    Task<> pollActiveModeration();

private:
    Task<StoryPage> catalogPage(StoryFilter query, qint64 offset);
    Task<QList<InterviewStory>> ownStories();
    Task<QList<StoryBlock>> blocksInTurn();
    Task<> openStoryTask(InterviewStory story);
    Task<> feedback(InterviewStory story, StoryFeedback given);
    Task<> blockAuthor(InterviewStory story);
    Task<> unblockAuthor(StoryBlock block);
    Task<> openDraftForEditing(InterviewStory story);
    Task<> retireStory(InterviewStory story);
    Task<> withdrawOrDiscard(InterviewStory story);
    Task<> consumeStoryDraftSource();
    void takeDraftRequest();
    void clearSelection();
    void restartPoll();

    Subscription m_draftRequests, m_moderation;
    /// Opens when the blocked authors of the studio's load may be shown: after its stories and earnings.
    Completion<> m_blocksTurn;

public:
    /// The creator's earnings and payout account; it reports through the banners above.
    EarningsModel creatorEarnings{app, errorMessage, infoMessage};
    PagedList<InterviewStory, StoryFilter> market{
        [this](StoryFilter query, qint64 offset) { return byTotal(catalogPage(std::move(query), offset)); }};
    /// The author's own stories, the rows of the studio: the first page that the service gives, which is all that
    /// the studio asks for. `error` says why they could not be loaded, until they are.
    PagedList<InterviewStory> drafts{[this](std::monostate, qint64) { return unpaged(ownStories()); }};
    PagedList<StoryBlock> blockedAuthors{[this](std::monostate, qint64) { return unpaged(blocksInTurn()); }};

private:
    TaskSlot m_reader, m_studio, m_poll, m_marketWatch;
    TaskGroup m_actions;
};
