#include "Screens/QuestionCards/QuestionCardsScreen.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/QuestionCards/DailyStudy/DailyStudySheet.h"
#include "Screens/QuestionCards/QuestionCardsPanes.h"
#include "Screens/Shared/SidebarButton.h"
#include "Screens/Shared/WithModel.h"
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
        {.margins = {24, 10, 24, 0}});
}

View dailyStudy(QuestionCardsModel *model)
{
    // The sheet studies the cards that were due when it opened; a grade reaches the tab even after it closed.
    return [=] {
        return dailyStudySheet(model->app,
            {.queue = model->dueCards.value(),
                .stats = model->studyStats.value(),
                .onReviewed =
                    [=, alive = model->weak_from_this()](const QuestionCard &card) {
                        if (const auto kept = alive.lock())
                            model->noteReviewed(card);
                    },
                .dismiss = [=] { model->showDailyStudySheet = false; }});
    };
}

/// The tab on a page of its own, with the commands that the library's toolbar gives it otherwise.
View standalonePage(QuestionCardsModel *model)
{
    const View title = pageTitle(DesktopL10n::text("library.cards", text("问答卡", "Q&A Cards")));
    const View header = pageHeader(sidebarButton(model->app), {title},
        {
            secondaryButton(text("AI 批量出题", "AI Generate Set"), "sparkles").onClick([=] {
                model->openGenerateSetSheet();
            }),
            brandButton(text("新建问答卡", "New Q&A Card"), "plus").onClick([=] { model->openNewCardSheet(); }),
            quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([=] { model->loadAll(); }),
        });
    return column({header, questionCardsPage(model).fill()});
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
    return page.fill()
        .background(Theme::background)
        .dialog(presence(model->pendingDeleteQuestionCard),
            deleteConfirmation(cardTitle, cannotUndo, [=] { model->deletePendingQuestionCard(); }))
        .dialog(presence(model->pendingDeleteFlashcard),
            deleteConfirmation(flashTitle, history, [=] { model->deletePendingFlashcard(); }))
        .dialog(presence(model->pendingDeleteAnswer),
            deleteConfirmation(answerTitle, cannotUndo, [=] { model->deletePendingAnswer(); }))
        .sheet(model->showCardSheet, cardEditorSheet(model))
        .sheet(model->showGenerateSetSheet, generateSetSheet(model))
        .sheet(model->showDailyStudySheet, dailyStudy(model));
}

View questionCardsScreen(Workspace &app)
{
    return withModel(standalonePage, app);
}
