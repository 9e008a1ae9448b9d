/*
 * Settles which model answers and with what effort. The chosen id goes through selectedModel(),
 * and the effort is read and written under the id found there, so a choice missing from the
 * catalogue uses the effort of the model that replaces it.
 */
#include "Screens/Chat/State/ModelChoice.h"

#include "Services/DesktopAPI/DesktopAPI.h"

#include <algorithm>

ModelChoice::ModelChoice()
{
    const auto replaceEmptyChoice = [this] {
        if (selectedModelID.value().isEmpty())
            selectedModelID = autoID;
    };
    // Covers an empty id that is there at construction; the observer below takes care of later
    // changes.
    replaceEmptyChoice();
    m_emptyChoices = observe(selectedModelID, replaceEmptyChoice);
}

DesktopChatModel ModelChoice::selectedModel() const
{
    const QList<DesktopChatModel> &models = modelCatalog.value().models;
    for (const QString &id : {selectedModelID.value(), autoID}) {
        if (const auto model = std::ranges::find(models, id, &DesktopChatModel::id); model != models.end())
            return *model;
    }
    return DesktopChatModel::autoFallback();
}

QString ModelChoice::currentEffort() const
{
    const DesktopChatModel model = selectedModel();
    const QString effort = modelEfforts.value().value(model.id);
    // An effort the model does not list reads as empty but stays in the map, so it counts again
    // once a catalogue lists it.
    return model.reasoningEfforts.contains(effort) ? effort : QString();
}

void ModelChoice::setCurrentEffort(const QString &effort)
{
    modify(modelEfforts, [&](auto &efforts) { efforts.insert(selectedModel().id, effort); });
}

Task<> ModelChoice::loadCatalog(DesktopAPI *api)
{
    const auto catalog = co_await attempt(api->chatModelCatalog());
    // An empty catalogue is dropped like a failed request, which keeps the earlier models on
    // offer.
    if (catalog && !catalog->models.isEmpty())
        modelCatalog = *catalog;
}
