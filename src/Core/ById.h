#pragma once

/// Keys an item by its `id`, or by itself if it is a text, number or enumerator.
struct ById {
    template <typename T> auto operator()(const T &item) const
    {
        if constexpr (requires { item.id(); })
            return item.id();
        else if constexpr (requires { item.id; })
            return item.id;
        else
            return item;
    }
};
