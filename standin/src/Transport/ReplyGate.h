#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

/// Where a `HeldReply` on the test's thread meets the connection that it holds on the server's.
class ReplyGate {
public:
    struct Order {
        enum class Action { send, release, drop };
        Action action;
        std::string bytes = {};
    };

    void give(Order order);
    std::optional<Order> take();
    /// `wake` runs on the giver's thread after each order.
    void onOrder(std::function<void()> wake);

    std::atomic<bool> reached = false;
    std::atomic<bool> abandoned = false;

private:
    std::mutex m_mutex;
    std::deque<Order> m_orders;
    std::function<void()> m_wake;
};

} // namespace standin
