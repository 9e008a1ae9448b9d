#include "Screens/Rubric/RubricEditorSheet.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Rubric/DimensionCard.h"
#include "Screens/Rubric/RubricEditorModel.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

View totalLine(RubricEditorModel *model)
{
    const Phrase total = text("总权重：%1 / 100（需恰好等于 100%）", "Total weight: %1 / 100 (must equal 100%)");
    return label([=] { return total.arg(model->totalWeight()); })
        .font(Theme::Type::small, Weight::Medium)
        .monospacedDigits()
        .color([=] { return model->isBalanced() ? Theme::muted : Theme::danger; });
}

View header(RubricEditorModel *model)
{
    const Phrase title = DesktopL10n::text("scoring.rubricTitle", text("岗位评分标准", "Job Scoring Rubric"));
    const View words = column({
        label(title).font(Theme::Type::title2, Weight::Semibold).role(Role::Heading),
        when([=] { return model->isLoaded(); }, totalLine(model)),
    });
    return row({
        words.spacing(2),
        spacer(),
        secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }),
        brandButton(either(model->saving, text("保存中…", "Saving…"), text("保存", "Save")))
            .onClick([=] { model->saveRubric(); })
            .enabled([=] { return model->canSave(); }),
    });
}

View dimensionCards(RubricEditorModel *model, qsizetype count)
{
    Views cards;
    for (qsizetype position = 0; position < count; ++position) {
        cards.push_back(dimensionCard({[=] { return model->dimensions().value(position); },
            [=](const ScoringDimension &edited) { model->setDimension(position, edited); }}));
    }
    return column(cards).spacing(12);
}

View loadFailure(RubricEditorModel *model)
{
    return emptyState({
        .icon = "slider.horizontal.3",
        .title = text("无法加载评分标准", "Could Not Load Rubric"),
        .actionTitle = text("重试", "Retry"),
        .action = [=] { model->loadRubric(); },
    });
}

View dimensions(RubricEditorModel *model)
{
    const auto count = [=] { return model->dimensions().size(); };
    const View cards = switchOn(count, [=](qsizetype shown) { return dimensionCards(model, shown); });
    // The cards scroll up to the edges of the sheet, so that neither their shadows nor the scroll bar are cramped.
    const View list = scroll(cards.padding(22, 2, 22, 22));
    const Flag isLoaded = [=] { return model->isLoaded(); };
    return firstOf({{isLoaded, list}, {model->loading, spinner(24).fill()}}, loadFailure(model));
}

View rubricEditor(RubricEditorModel *model)
{
    const View top = column({header(model).spacing(8), dismissibleErrorBanner(model->error)});
    return column({top.spacing(14).padding(22, 22, 22, 12), dimensions(model)}).frame(640, 580);
}

} // namespace

View rubricEditorSheet(Workspace &app, Action dismiss, Action onSaved)
{
    return withModel(rubricEditor, app, dismiss, onSaved);
}
