/*
 * Derives what the model picker shows from the shared ModelChoice, the query and the popover's
 * mode. Lists, groups and names are computed anew on each call, so they need no updating when the
 * catalog or the selection changes. Actions only set properties.
 */
#include "Screens/Chat/Composer/Models/ModelPicker.h"

#include "Core/TextRules.h"

#include <algorithm>

using namespace PlexoraModelCatalogHelper;

QString ModelPicker::triggerName() const
{
    const auto predicted = prediction();
    return predicted ? u"Auto · "_s + predicted->displayName : choice.selectedModel().displayName;
}

DesktopChatModel ModelPicker::triggerIconModel() const
{
    const Models &models = choice.modelCatalog.value().models;
    const auto predicted = prediction();
    // A prediction that the catalog does not list ends up at the selected model, just as having no
    // prediction does.
    const auto found = predicted ? std::ranges::find(models, predicted->model, &DesktopChatModel::id) : models.end();
    return found == models.end() ? choice.selectedModel() : *found;
}

bool ModelPicker::offersEffort() const
{
    return offersEffortChoice(choice.selectedModel());
}

bool ModelPicker::showsEffort() const
{
    // Checks the model again, since the selection may have changed after the mode was set.
    return m_mode.value() == PopoverMode::reasoning && offersEffort();
}

PlexoraModelGrouping ModelPicker::grouping() const
{
    // Any stored value other than "tier" counts as grouping by provider.
    return m_groupingRaw.value() == u"tier" ? PlexoraModelGrouping::tier : PlexoraModelGrouping::provider;
}

std::optional<DesktopChatModel> ModelPicker::autoEntry() const
{
    const DesktopChatModel entry = autoModel(choice.modelCatalog.value().models);
    return matches(entry, query) ? std::optional(entry) : std::nullopt;
}

ModelPicker::Groups ModelPicker::listedGroups() const
{
    const auto [latest, older] = versions();
    // A query also searches the older versions, and olderGroups() is then empty, so no model is
    // listed twice.
    Models found = isBlank(query.value()) ? latest : latest + older;
    found.removeIf([this](const DesktopChatModel &model) { return !matches(model, query); });
    return grouped(found, grouping());
}

ModelPicker::Groups ModelPicker::olderGroups() const
{
    return isBlank(query.value()) ? grouped(versions().older, grouping()) : Groups();
}

void ModelPicker::toggle()
{
    // Resets the mode to the list, so it has to run before the effort control is chosen.
    showList();
    if (offersEffort())
        m_mode = PopoverMode::reasoning;
    isOpen = !isOpen;
}

void ModelPicker::showList()
{
    searching = false;
    query = QString();
    // Unfolds the older versions if the chosen model is among them; otherwise it would be hidden.
    showOlder = std::ranges::count(versions().older, choice.selectedModelID.value(), &DesktopChatModel::id) > 0;
    m_mode = PopoverMode::list;
}

void ModelPicker::toggleSearch()
{
    searching = !searching;
    query = QString();
}

void ModelPicker::setGrouping(PlexoraModelGrouping grouping)
{
    m_groupingRaw = grouping == PlexoraModelGrouping::tier ? u"tier"_s : u"provider"_s;
}

void ModelPicker::select(const DesktopChatModel &model)
{
    choice.selectedModelID = model.id;
    if (offersEffortChoice(model))
        m_mode = PopoverMode::reasoning;
    else
        isOpen = false;
}

std::optional<DesktopAutoPrediction> ModelPicker::prediction() const
{
    return isAuto(choice.selectedModel()) ? choice.autoPrediction.value() : std::nullopt;
}

Versions ModelPicker::versions() const
{
    const DesktopChatModelCatalog &catalog = choice.modelCatalog.value();
    return partitionVersions(catalog.models, catalog.seriesLatest);
}
