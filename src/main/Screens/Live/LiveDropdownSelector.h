#pragma once

#include "Design/Kit/View.h"

struct LiveDropdownOption {
    QString id;
    QString title;
    /// Empty for none.
    QString subtitle{};

    bool operator==(const LiveDropdownOption &) const = default;
};

/// A field that opens a list of two-line options. It only reports a pick: the choice itself is the caller's.
struct LiveDropdownSelector {
    QString icon;
    /// Empty while nothing is chosen, like `selectedID`.
    ui::Text selectedLabel;
    ui::Text placeholder;
    ui::Bound<QList<LiveDropdownOption>> options;
    ui::Text selectedID;
    ui::Flag disabled;
    std::function<void(const QString &id)> onSelect;
};

ui::View liveDropdownSelector(const LiveDropdownSelector &selector);
