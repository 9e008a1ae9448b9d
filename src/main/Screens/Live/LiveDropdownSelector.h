#pragma once

#include "Design/Controls/Choices.h"

/// A field that opens a list of two-line options. It only reports a pick: the choice itself is the caller's.
struct LiveDropdownSelector {
    QString icon;
    /// Empty while nothing is chosen, like `selectedID`.
    ui::Text selectedLabel;
    ui::Text placeholder;
    /// Each with its `detail` as a second line.
    ui::Options options;
    ui::Text selectedID;
    ui::Flag disabled;
    std::function<void(const QString &id)> onSelect;
};

ui::View liveDropdownSelector(const LiveDropdownSelector &selector);
