/*
 * Assembles the tab's page from its banners, workspace, dialogs and sheets, and wraps it for a
 * host together with the header's buttons. Those buttons do not call the model: each raises one of
 * the host's counters, which the model observes through `follow`, so the host can raise the same
 * counter itself with the same effect. Dialogs and sheets are opened by state in the model, which
 * the panes and actions set.
 */
#include "Screens/QuestionCards/QuestionCardsScreen.h"

#include "Design/Kit.h"
#include "Screens/QuestionCards/DailyStudy/DailyStudySheet.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

Dialog deleteConfirmation(Phrase title, Phrase message, Action remove)
{
    return confirmation({.title = title, .message = message, .confirm = text("删除", "Delete"), .act = remove});
}

View banners(QuestionCardsModel *model)
{
    return bannerStack({{BannerKind::error, model->errorMessage}, {BannerKind::notice, model->infoMessage}},
        {.margins = pageBannerMargins});
}

View dailyStudy(QuestionCardsModel *model)
{
    // The sheet studies the cards that were due when it opened; a grade reaches the tab even after it closed.
    return [=] {
        return dailyStudySheet(model->app,
            {.queue = model->due.cards.value(),
                .stats = model->due.stats.value(),
                .onReviewed =
                    [=, alive = model->weak_from_this()](const QuestionCard &card) {
                        // The callback may run after the tab's model is gone, so it holds a weak
                        // pointer and drops the grade if locking fails. A successful lock keeps
                        // the model alive for the length of the call. `weak_from_this` yields an
                        // empty pointer unless a shared pointer owns the model.
                        if (const auto kept = alive.lock())
                            model->due.noteReviewed(card);
                    },
                .dismiss = [=] { model->due.showSheet = false; }});
    };
}

} // namespace

View questionCardsPage(QuestionCardsModel *model)
{
    const Phrase cardTitle = text("确定要删除这张提问卡吗？", "Delete this Q&A card?");
    const Phrase flashTitle = text("确定要删除这张问答卡吗？", "Delete this Q&A card?");
    const Phrase answerTitle = text("确定要删除这条历史回答吗？", "Delete this saved answer?");
    const Phrase cannotUndo = text("删除后无法恢复。", "This action cannot be undone.");
    const Phrase history =
        text("删除后复习记录也将一并清除。", "This card and its review history will be permanently deleted.");
    const View page = column({banners(model), cardWorkspace(model).fill()});
    // Each dialog is present while its pending field holds a record, which a pane sets from its
    // delete button. Only the confirmed action goes on to delete.
    return page.fill()
        .background(Theme::background)
        .dialog(presence(model->actions.questionCardPendingDelete),
            deleteConfirmation(cardTitle, cannotUndo, [=] { model->actions.deletePendingQuestionCard(); }))
        .dialog(presence(model->actions.flashcardPendingDelete),
            deleteConfirmation(flashTitle, history, [=] { model->actions.deletePendingFlashcard(); }))
        .dialog(presence(model->actions.answerPendingDelete),
            deleteConfirmation(answerTitle, cannotUndo, [=] { model->actions.deletePendingAnswer(); }))
        .sheet(model->actions.showCardSheet, cardEditorSheet(model))
        .sheet(model->actions.showGenerateSetSheet, generateSetSheet(model))
        .sheet(model->due.showSheet, dailyStudy(model));
}

HostedPane hostedQuestionCards(Workspace &app, QuestionCardsCommands commands)
{
    // The page's closures hold the raw pointer, so the shared one is passed to `paneOf` along with
    // the page.
    const auto model = std::make_shared<QuestionCardsModel>(app);
    // Must come before the buttons can be used, as a counter raised with no observer would have no
    // effect.
    model->follow(commands);
    // Capturing `commands` by value copies a struct of references, so the closures still raise the
    // host's own counters.
    return paneOf(model, questionCardsPage(model.get()),
        {
            secondaryButton(text("AI 批量出题", "AI Generate Set"), "sparkles").onClick([commands] {
                raise(commands.generateSet);
            }),
            brandButton(text("新建问答卡", "New Q&A Card"), "plus").onClick([commands] { raise(commands.newCard); }),
            quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([commands] {
                raise(commands.refresh);
            }),
        });
}
