/*
 * Shows the rubric in a sheet with a card for each dimension, a running total of the weights and
 * the cancel and save buttons. An edit in a card goes to the model's `setDimension`, and the
 * total, its colour and the save button then follow from the model. The body switches between
 * cards, spinner and retry page.
 */
#include "Screens/Rubric/RubricEditorSheet.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Rubric/DimensionCard.h"
#include "Screens/Rubric/RubricEditorModel.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

View dimensionCards(RubricEditorModel *model, qsizetype count)
{
    Views cards;
    for (qsizetype position = 0; position < count; ++position) {
        // The card holds a position and not a copy, so it reads the current dimension each time.
        // `value` returns a default dimension where the position is past the end, so a card that
        // is still bound when the list shrinks does not read outside it.
        cards.push_back(dimensionCard({[=] { return model->dimensions().value(position); },
            [=](const ScoringDimension &edited) { model->setDimension(position, edited); }}));
    }
    return column(cards).spacing(Theme::Space::medium);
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
    // The cards depend on the number of dimensions and not on their content. Typing a name leaves
    // the count alone, so the field being typed in need not be rebuilt.
    return switchOn(count, [=](qsizetype shown) { return dimensionCards(model, shown); });
}

View rubricEditor(RubricEditorModel *model)
{
    const Phrase total = text("总权重：%1 / 100（需恰好等于 100%）", "Total weight: %1 / 100 (must equal 100%)");
    const Flag isLoaded = [=] { return model->isLoaded(); };
    // The order matters: a rubric that is present wins over the spinner, and the retry page is
    // left for when there is neither a rubric nor a load under way.
    const View form =
        firstOf({{isLoaded, dimensions(model)}, {model->loading, spinner(Theme::Size::paneSpinner).fill()}},
            loadFailure(model));
    // Weights that add up to 90 show "90 / 100" in the danger colour and keep saving disabled.
    // Until the rubric is loaded the subtitle is empty, so no total of 0 is shown.
    return sheetFrame({
                          .title = DesktopL10n::text("scoring.rubricTitle", text("岗位评分标准", "Job Scoring Rubric")),
                          .subtitle = [=] { return model->isLoaded() ? total.arg(model->totalWeight())() : QString(); },
                          .subtitleColor = [=] { return model->isBalanced() ? Theme::muted : Theme::danger; },
                          .actions = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }),
                              saveButton(model->saving).onClick([=] { model->saveRubric(); }).enabled([=] {
                                  return model->canSave();
                              })},
                          .errors = {{BannerKind::error, model->error}},
                          .width = Theme::Size::Sheet::wider,
                          .height = Theme::Size::Sheet::tallHeight,
                          .scrolls = isLoaded,
                      },
        form);
}

} // namespace

View rubricEditorSheet(Workspace &app, Action dismiss, Action onSaved)
{
    return withModel(rubricEditor, app, dismiss, onSaved);
}
