#pragma once

#include "Design/Kit/View.h"

struct DesktopChatModel;

/// The model picker's effort control: a slider with one stop for the model's default and one for each of its efforts.
/// `selectedEffort` is written at once, and is empty for the default.
ui::View plexoraReasoningPopoverView(
    const DesktopChatModel &model, const ui::Binding<QString> &selectedEffort, const ui::Action &onSwitchModel);
