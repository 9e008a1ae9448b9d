#pragma once

#include "Core/TaskSlot.h"
#include "Domain/JobScores.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// The rubric while it is edited. Its dimensions are the service's: they can be changed, but not added or removed.
class RubricEditorModel : public SheetModel {
public:
    /// In percent: what the weights must add up to.
    static constexpr int fullWeight = 100;

    RubricEditorModel(Workspace &app, std::function<void()> dismiss, std::function<void()> onSaved);

    QProperty<std::optional<ScoringRubric>> rubric;
    QProperty<bool> loading{false};
    QProperty<bool> saving{false};
    QProperty<Phrase> error;

    bool isLoaded() const { return rubric.value().has_value(); }
    QList<ScoringDimension> dimensions() const { return rubric.value().value_or(ScoringRubric()).dimensions; }
    qint64 totalWeight() const;
    bool isBalanced() const { return totalWeight() == fullWeight; }
    bool canSave() const { return !saving.value() && isBalanced(); }

    void loadRubric();
    void setDimension(qsizetype position, const ScoringDimension &edited);
    void saveRubric();

private:
    Task<> load();
    Task<> save();

    const std::function<void()> m_onSaved;
    TaskSlot m_load;
};
