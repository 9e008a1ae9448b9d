/*
 * Passes orders from a test's HeldReply to the waiting connection through a locked queue, in the
 * order given, and reports back through two atomic flags.
 */
#include "Transport/ReplyGate.h"

#include "standin/Server.h"

namespace standin {

void ReplyGate::give(Order order)
{
    const std::lock_guard lock(m_mutex);
    m_orders.push_back(std::move(order));
    // Called with the lock held, so the callback must not use the gate's queue itself, or it would
    // deadlock.
    if (m_wake)
        m_wake();
}

std::optional<ReplyGate::Order> ReplyGate::take()
{
    const std::lock_guard lock(m_mutex);
    // Never waits; an empty queue is the caller's cue to sleep.
    if (m_orders.empty())
        return std::nullopt;
    Order order = std::move(m_orders.front());
    m_orders.pop_front();
    return order;
}

void ReplyGate::onOrder(std::function<void()> wake)
{
    const std::lock_guard lock(m_mutex);
    // Orders already queued cause no wake, so the taker must look at the queue first.
    m_wake = std::move(wake);
}

HeldReply::HeldReply(std::shared_ptr<ReplyGate> gate) : m_gate(std::move(gate)) {}

bool HeldReply::reached() const
{
    return m_gate->reached;
}

bool HeldReply::abandoned() const
{
    return m_gate->abandoned;
}

void HeldReply::send(std::string bytes) const
{
    m_gate->give({ReplyGate::Order::Action::send, std::move(bytes)});
}

void HeldReply::release() const
{
    m_gate->give({ReplyGate::Order::Action::release});
}

void HeldReply::drop() const
{
    m_gate->give({ReplyGate::Order::Action::drop});
}

} // namespace standin
