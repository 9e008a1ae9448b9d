#pragma once

#include "Design/Kit/View.h"

#include <chrono>

namespace ui {

/// `content` while the condition holds, else `otherwise`. The one not shown does not exist, and its bindings are
/// never evaluated.
View when(Flag condition, View content, View otherwise = {});

struct Case {
    Flag condition;
    View content;
};
/// The first case that holds.
View firstOf(std::vector<Case> cases, View otherwise = {});

/// Nothing at first, and `content` once `delay` has passed since this view was made: for what stands in for a wait
/// that is mostly too short to be seen, which would otherwise flash by.
View afterAMoment(std::chrono::milliseconds delay, View content);

/// Several views in the place of one: they become children of the stack around them.
View group(Views children);

namespace detail {
/// Reads the properties that decide the content, and returns it if it has to be replaced.
using Chooser = std::function<std::optional<View>()>;
View switching(std::function<Chooser()> makeChooser);
} // namespace detail

/// The view that `describe` makes of a value, rebuilt whenever the value changes.
template <typename Source, typename Describe> View switchOn(const Source &source, Describe describe)
{
    using T = ValueOf<Source>;
    return detail::switching([read = Bound<T>(source), describe] {
        return [read, describe, shown = std::optional<T>()]() mutable -> std::optional<View> {
            T value = read();
            if (shown && *shown == value)
                return {};
            shown.emplace(value);
            return View([describe, value]() -> View { return describe(value); });
        };
    });
}

/// The view that `describe` makes of an optional's value while it has one.
template <typename Source, typename Describe>
View whenSome(const Source &source, Describe describe, View otherwise = {})
{
    return switchOn(source, [describe, otherwise](const ValueOf<Source> &value) -> View {
        return value ? View(describe(*value)) : otherwise;
    });
}

} // namespace ui
