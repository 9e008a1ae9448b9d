#pragma once

#include "Design/Kit/View.h"
#include "Screens/Shared/ScreenModel.h"

/// The view that `describe` makes of a new `Model(app, arguments...)`. Each time it is shown it gets a fresh model,
/// which it owns, so its bindings and actions can hold the plain pointer.
template <class Model, class... Arguments>
ui::View withModel(ui::View (*describe)(Model *), Workspace &app, Arguments... arguments)
{
    return [=, &app] {
        const auto model = std::make_shared<Model>(app, arguments...);
        return describe(model.get()).owning(model->holdForView());
    };
}
