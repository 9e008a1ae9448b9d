#pragma once

#include "Design/Kit/View.h"

namespace ui {

/// An entry of `View::menu` or `View::contextMenu`. One without an action is a heading, or, without a title as
/// well, a separator.
struct MenuItem {
    Text title{};
    Action action{};
    QString icon{};
    bool checked = false;
    bool destructive = false;
    bool enabled = true;

    static MenuItem separator() { return {}; }
};

enum class ButtonRole { Default, Cancel, Destructive };

struct DialogButton {
    Text title{};
    Action action{};
    ButtonRole role = ButtonRole::Default;
};

/// An alert or a confirmation. A button runs its action, then closes it; Escape presses the cancel button, which
/// always comes first.
struct Dialog {
    Text title{};
    Text message{};
    std::vector<DialogButton> buttons{};
    /// Shown under the message: a text field, for instance.
    View accessory{};
};

/// True while an optional property has a value; closing resets it. For `.sheet(presence(model->target), ...)`.
template <typename T> Binding<bool> presence(QProperty<std::optional<T>> &target)
{
    return {[&target] { return target.value().has_value(); },
        [&target](bool open) {
            if (!open)
                target = std::nullopt;
        }};
}

} // namespace ui
