/*
 * Puts the stories screen together: a header, the tab bar, banners and the pane of the chosen tab,
 * with the sheets and confirmations over them. The views hold no state of their own. Clicks call
 * the model or set its properties, and the views follow from those: a story placed in one of the
 * pending properties brings up its dialog, whose confirm button calls the model method that acts
 * on it. The report and editor sheets close by clearing the property that opened them.
 */
#include "Screens/Stories/StoriesScreen.h"

#include "Design/Kit.h"
#include "Screens/JobMarket/JobMarketPane.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/Stories/Editor/StoryEditorSheet.h"
#include "Screens/Stories/Report/StoryReportSheet.h"
#include "Screens/Stories/StoriesModel.h"
#include "Screens/Stories/StoriesPanes.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

Options tabOptions()
{
    return [] {
        return QList<Option>{
            {.id = optionId(StoriesTab::market), .label = text("面经广场", "Stories"), .iconly = u"discovery"_s},
            {.id = optionId(StoriesTab::jobs), .label = text("招聘职位", "Open Jobs"), .iconly = u"work"_s},
            {.id = optionId(StoriesTab::studio), .label = text("我的面经", "My Stories"), .iconly = u"editPen"_s},
        };
    };
}

// Writes go through chooseTab() rather than to the property, so that picking a tab also loads it.
Binding<QString> tabChoice(StoriesModel *model)
{
    return choice(
        Binding<StoriesTab>{[=] { return model->tab.value(); }, [=](StoriesTab tab) { model->chooseTab(tab); }});
}

View header(StoriesModel *model, const View &paneActions)
{
    const View refresh =
        quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->loadCurrentTab(); });
    return pageHeader(sidebarButton(model->app), {pageTitle(text("发现广场", "Discover"))}, {paneActions, refresh});
}

// Gathers the model's error, the market list's error and the model's notice. The market's error is
// put into words on reading and comes out empty on the other tabs; what is written to the binding
// goes back to the list's error as it stands.
View banners(StoriesModel *model)
{
    // A failed load of the stories concerns their tab alone.
    const Binding<QString> marketError{
        [=] { return model->tab.value() == StoriesTab::market ? model->market.error.value()() : QString(); },
        [=](const QString &message) { model->market.error = verbatim(message); }};
    return bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::error, marketError},
                           {BannerKind::notice, model->infoMessage}},
        {.margins = pageBannerMargins});
}

/// The tab's pane, with the action before Refresh in the header: New Story in the studio, none for the job market
/// hosted.
HostedPane paneShown(StoriesModel *model, StoriesTab tab)
{
    switch (tab) {
    case StoriesTab::market:
        return {marketPane(model)};
    case StoriesTab::jobs:
        // The same trigger that loadCurrentTab() raises, which is how Refresh in this header
        // reaches a pane with a model of its own.
        return hostedJobMarket(model->app, model->jobsMarketRefreshTrigger);
    case StoriesTab::studio:
        return {studioPane(model),
            {brandButton(text("写新面经", "New Story"), "plus").onClick([=] { model->openNewStory(); })}};
    }
    // Reaching this line is undefined behaviour, so a new StoriesTab value needs its own case
    // above.
    Q_UNREACHABLE();
}

Dialog blockConfirmation(StoriesModel *model)
{
    const Phrase message =
        text("屏蔽后将不再显示作者「%1」的面经内容。", "You will no longer see stories published by \"%1\".");
    // The message is a function because the dialog is described before a story is pending; it
    // reads the author when asked. With nothing pending an empty story stands in, and the name is
    // simply blank.
    return confirmation({
        .title = text("确认屏蔽该作者？", "Block this author?"),
        .message = [=] { return message.arg(model->storyPendingBlock.value().value_or(InterviewStory()).author)(); },
        .confirm = text("屏蔽作者", "Block Author"),
        .act = [=] { model->blockPendingAuthor(); },
    });
}

Dialog retireConfirmation(StoriesModel *model)
{
    const Phrase message = text("下架后「%1」将不再在面经广场出售，已购读者仍可继续阅读。",
        "\"%1\" will be removed from the marketplace. Existing buyers keep access.");
    // Here too the title is read when the message is asked for, so it belongs to the story pending
    // at that moment.
    return confirmation({
        .title = text("确认下架该面经？", "Retire this story?"),
        .message = [=] { return message.arg(model->storyPendingRetire.value().value_or(InterviewStory()).title)(); },
        .confirm = text("下架", "Retire"),
        .act = [=] { model->retirePendingStory(); },
    });
}

// One dialog for two actions. A pending story with the status "review" gets the wording for
// withdrawing it, and every other status the wording for discarding a draft.
Dialog withdrawConfirmation(StoriesModel *model)
{
    const auto pending = [=] { return model->storyPendingWithdraw.value().value_or(InterviewStory()); };
    // Title, message and button all ask this same test, so they cannot disagree about which action
    // is being confirmed.
    const auto inReview = [=] { return pending().status == u"review"_s; };
    return confirmation({
        .title =
            [=] {
                return inReview() ? text("确认撤回审核？", "Withdraw from review?")()
                                  : text("确认丢弃草稿？", "Discard this draft?")();
            },
        .message =
            [=] {
                const InterviewStory story = pending();
                if (inReview())
                    return text(
                        "撤回后「%1」将退回草稿状态，可重新编辑提交。", "Withdrawing returns \"%1\" to draft status.")
                        .arg(story.title)();
                // Only the Chinese names the draft.
                const QString title = story.title.isEmpty() ? u"未命名面经"_s : story.title;
                // The title is set into the Chinese string before text() pairs the two, since the
                // English has no %1 for a later arg() to fill.
                return text(u"将永久丢弃草稿「%1」，此操作不可撤销。"_s.arg(title),
                    u"This draft will be permanently discarded."_s)();
            },
        .confirm = [=] { return inReview() ? text("撤回审核", "Withdraw")() : text("丢弃草稿", "Discard")(); },
        .act = [=] { model->withdrawOrDiscardPendingStory(); },
    });
}

View reportSheet(StoriesModel *model)
{
    return [=] {
        // The sheet works on a copy of the story, so clearing `reportingStory` to close it does
        // not pull the story from under it.
        const InterviewStory story = model->reportingStory.value().value_or(InterviewStory());
        return storyReportSheet(
            model->app, story, [=] { model->reportingStory = std::nullopt; },
            model->whileAlive([=] { model->storyReported(); }));
    };
}

View editorSheet(StoriesModel *model)
{
    // Keyed by the target, so that a new one makes a new editor.
    const std::function<QString()> editorKey = [=] {
        // An empty key stands for no target. Each new target carries a fresh ID, so opening the
        // same draft twice gives two separate editors, and the second does not inherit what was
        // typed in the first.
        const std::optional<StoryEditorTarget> target = model->editorTarget;
        return target ? target->id : QString();
    };
    return switchOn(editorKey, [=](const QString &) -> View {
        const StoryEditorTarget target = model->editorTarget.value().value_or(StoryEditorTarget());
        const std::optional<StoryPage> page = model->page;
        // Until a catalog page has arrived the editor starts with no tiers, a creatorBps of 7000
        // and no review policy. Closing clears the target; the last callback reloads the studio,
        // so that its rows catch up with the editor's work.
        return storyEditorSheet(
            model->app,
            {
                .draft = target.draft,
                .storyID = target.storyID,
                .tiers = page ? page->tiers : QList<qint64>(),
                .creatorBps = page ? page->creatorBps : 7000,
                .reviewPolicy = page ? page->reviewPolicy : std::nullopt,
                .initialRecordingID = target.sourceRecordingID,
                .initialDocumentID = target.sourceDocumentID,
            },
            [=] { model->editorTarget = std::nullopt; }, model->whileAlive([=] { model->reloadStudio(); }));
    });
}

} // namespace

View storiesPage(StoriesModel *model)
{
    // Placed before the column is built, because the header needs the actions that belong to the
    // pane shown.
    const PanePlaces shown = placePanes(model->tab, [=](StoriesTab tab) { return paneShown(model, tab); });
    const View page = column({
                                 header(model, shown.headerActions),
                                 fittingSectionBar(tabOptions(), tabChoice(model),
                                     {Theme::Space::page, 0, Theme::Space::page, Theme::Space::control}),
                                 banners(model),
                                 shown.content.fill(),
                             })
                          .fill()
                          .background(Theme::background);
    // Each sheet or dialog hangs on one optional property of the model: it is up while the
    // property holds a value.
    return page.sheet(presence(model->reportingStory), reportSheet(model))
        .sheet(presence(model->editorTarget), editorSheet(model))
        .dialog(presence(model->storyPendingBlock), blockConfirmation(model))
        .dialog(presence(model->storyPendingRetire), retireConfirmation(model))
        .dialog(presence(model->storyPendingWithdraw), withdrawConfirmation(model));
}

View storiesScreen(Workspace &app)
{
    // Making the model already starts the first market load, so the page has nothing to set going.
    return withModel(storiesPage, app);
}
