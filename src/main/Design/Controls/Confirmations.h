#pragma once

#include "Design/Kit/Menus.h"

namespace ui {

struct Confirmation {
    Text title{};
    Text message{};
    /// The words of the button that goes ahead: "Delete", "Revoke", "Sign Out".
    Text confirm{};
    Action act{};
};

/// The question before a step that cannot be undone, for `.dialog`: Cancel, and `confirm` in the destructive look,
/// which runs `act`.
Dialog confirmation(Confirmation confirmation);

} // namespace ui
