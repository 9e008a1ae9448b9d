#pragma once

#include "Design/Kit/View.h"
#include "Screens/Chat/Composer/Models/PlexoraModelCatalogHelper.h"

struct ModelListInputs {
    ui::Bound<DesktopChatModelCatalog> catalog;
    QString selectedModelID;
    ui::Binding<PlexoraModelGrouping> grouping;
    std::function<void(const DesktopChatModel &)> onSelect;
};

/// The model picker's list: Auto, then the newest model of each series in groups, then older ones behind "More".
ui::View plexoraModelListPopoverView(const ModelListInputs &inputs);
