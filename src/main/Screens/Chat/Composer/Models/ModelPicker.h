#pragma once

#include "Screens/Chat/Composer/Models/PlexoraModelCatalogHelper.h"
#include "Screens/Chat/State/ModelChoice.h"

/// The state and actions of the model picker, whose popover has two faces: the model list and the effort control.
class ModelPicker {
public:
    enum class PopoverMode { list, reasoning };
    using Groups = QList<PlexoraModelCatalogHelper::ModelGroup>;

    explicit ModelPicker(ModelChoice &modelChoice) : choice(modelChoice) {}

    ModelChoice &choice;
    QProperty<bool> isOpen{false};
    QProperty<bool> searching{false};
    QProperty<QString> query;
    QProperty<bool> showOlder{false};

    /// The chosen model's name, followed by the prediction if that model is the automatic one.
    QString triggerName() const;
    DesktopChatModel triggerIconModel() const;
    bool offersEffort() const;
    bool showsEffort() const;

    PlexoraModelGrouping grouping() const;
    /// The automatic entry, unless the query rules it out.
    std::optional<DesktopChatModel> autoEntry() const;
    /// The newest model of each series, or else every version that matches the query.
    Groups listedGroups() const;
    /// What lies behind "More": nothing while there is a query.
    Groups olderGroups() const;
    bool hasNoMatches() const { return !autoEntry() && listedGroups().isEmpty(); }

    /// Opens on the effort control if the chosen model has one.
    void toggle();
    /// Starts the list afresh, with the chosen model in it.
    void showList();
    void toggleSearch();
    void setGrouping(PlexoraModelGrouping grouping);
    /// Goes on to the model's effort control, or closes if it has none.
    void select(const DesktopChatModel &model);

private:
    std::optional<DesktopAutoPrediction> prediction() const;
    PlexoraModelCatalogHelper::Versions versions() const;

    QProperty<PopoverMode> m_mode{PopoverMode::list};
    Setting<QString> m_groupingRaw{u"quorvanta.modelGrouping"_s, u"provider"_s};
};
