#include "Design/Kit.h"
#include "Screens/Library/Hosted/HostedTab.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Screens/QuestionCards/QuestionCardsScreen.h"
#include "Session/Workspace.h"

using namespace ui;

HostedTab questionCardsTab(Workspace &app, LibraryHosting &hosting)
{
    const View content = [&app, &hosting] {
        const auto model = std::make_shared<QuestionCardsModel>(app);
        model->followToolbar(hosting.prepCreateCardTrigger, hosting.prepGenerateSetTrigger, hosting.prepRefreshTrigger);
        return questionCardsPage(model.get()).owning(model->holdForView());
    };
    return {
        .content = content,
        .actions =
            {
                secondaryButton(text("AI 批量出题", "AI Generate Set"), "sparkles").onClick([&hosting] {
                    raise(hosting.prepGenerateSetTrigger);
                }),
                brandButton(text("新建问答卡", "New Q&A Card"), "plus").onClick([&hosting] {
                    raise(hosting.prepCreateCardTrigger);
                }),
                quietIconButton("arrow.clockwise", text("刷新", "Refresh")).onClick([&hosting] {
                    raise(hosting.prepRefreshTrigger);
                }),
            },
    };
}
