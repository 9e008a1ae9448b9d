#pragma once

#include "Design/Kit/View.h"
#include "Screens/Shared/SheetModel.h"

/// The view that `describe` makes of a new `Model(app, arguments...)`. Each time it is shown it gets a fresh model,
/// which it owns, so its bindings and actions can hold the plain pointer.
template <class Model, class... Arguments>
ui::View withModel(ui::View (*describe)(Model *), Workspace &app, Arguments... arguments)
{
    return [=, &app] {
        const auto model = std::make_shared<Model>(app, arguments...);
        ui::View view = describe(model.get());
        // Escape closes a sheet without asking its model.
        if constexpr (std::derived_from<Model, SheetModel>)
            view = view.onDisappear([sheet = model.get()] { sheet->markDismissed(); });
        return view.owning(model);
    };
}
