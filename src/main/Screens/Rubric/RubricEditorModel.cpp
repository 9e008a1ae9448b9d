/*
 * Loads the scoring rubric, takes edits to its dimensions in memory, and sends it back once the
 * weights total exactly 100, after which the sheet closes.
 */
#include "Screens/Rubric/RubricEditorModel.h"

#include "Core/Activity.h"
#include "Session/Workspace.h"

RubricEditorModel::RubricEditorModel(Workspace &app, std::function<void()> dismiss, std::function<void()> onSaved)
    : SheetModel(app, std::move(dismiss)), m_onSaved(std::move(onSaved))
{
    loadRubric();
}

qint64 RubricEditorModel::totalWeight() const
{
    qint64 total = 0;
    // Weights of 40, 35 and 25 give 100 and can be saved; 40, 35 and 20 give 95 and cannot.
    for (const ScoringDimension &dimension : dimensions())
        total += std::clamp<qint64>(dimension.weight, INT_MIN, INT_MAX); // so that the sum cannot overflow
    return total;
}

void RubricEditorModel::loadRubric()
{
    if (!loading)
        m_load.start(reportingTo(error, load()));
}

Task<> RubricEditorModel::load()
{
    const BusyScope busy(loading);
    rubric = co_await app.api.repository.rubric();
}

void RubricEditorModel::setDimension(qsizetype position, const ScoringDimension &edited)
{
    // Before the rubric is loaded the list is empty, so this check also guards the dereference of
    // `current`.
    if (position < dimensions().size())
        modify(rubric, [&](std::optional<ScoringRubric> &current) { current->dimensions[position] = edited; });
}

void RubricEditorModel::saveRubric()
{
    if (canSave())
        runToTheEnd(reportingTo(error, save()));
}

Task<> RubricEditorModel::save()
{
    const BusyScope busy(saving);
    // The dereference holds because `canSave` requires a total of 100, which a missing rubric does
    // not reach. A failure skips the callback and the closing, so the edits stay on screen.
    rubric = co_await app.api.repository.saveRubric(*rubric.value());
    if (m_onSaved)
        m_onSaved();
    dismiss();
}
