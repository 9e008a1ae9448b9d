#pragma once

#include "Support/Path.h"
#include "Transport/Delivery.h"
#include "Transport/Mischief.h"

#include <algorithm>
#include <list>

namespace standin {

/// Orders of one kind that wait for a request on their route.
template <typename Order> class OrderQueue {
public:
    void add(std::string route, Order order, int times = 1)
    {
        if (times > 0)
            m_waiting.push_back({std::move(route), std::move(order), times});
    }

    void forget(const std::string &route)
    {
        m_waiting.remove_if([&](const Entry &entry) { return entry.route == route; });
    }

    std::optional<Order> take(const Request &request)
    {
        const auto next =
            std::ranges::find_if(m_waiting, [&](const Entry &entry) { return selects(entry.route, request); });
        if (next == m_waiting.end())
            return std::nullopt;
        Order order = next->order;
        if (--next->times == 0)
            m_waiting.erase(next);
        return order;
    }

private:
    struct Entry {
        std::string route;
        Order order;
        int times;
    };
    std::list<Entry> m_waiting;
};

/// What tests have asked to happen to requests that are still to come.
struct Steering {
    OrderQueue<CutConnection> drops;
    OrderQueue<Reply> replacements, standingReplacements;
    OrderQueue<std::vector<std::size_t>> cuts;
    OrderQueue<Hold> holds;
    std::optional<Mischief> mischief;
};

} // namespace standin
