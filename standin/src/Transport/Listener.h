#pragma once

#include "Transport/Peer.h"
#include "standin/Options.h"

#include <chrono>
#include <future>

namespace standin {

/// Listens on a loopback port and serves its TLS connections on a thread of its own, where it calls the handlers.
class Listener {
public:
    Listener(std::uint16_t port, ServerCertificate presented, Handlers handlers);
    ~Listener();

    std::uint16_t port() const;
    /// The connections accepted so far.
    std::size_t connectionCount() const;

    /// Runs `work` on that thread and waits for its result.
    template <typename Work> auto run(Work work) const
    {
        const auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
        auto result = task->get_future();
        post([task] { (*task)(); });
        return result.get();
    }

    /// Runs `work` on that thread once `delay` has passed, unless the listener has ended. Call it on that thread.
    void after(std::chrono::milliseconds delay, std::function<void()> work) const;

private:
    void post(std::function<void()> work) const;

    struct Loop;
    std::unique_ptr<Loop> m_loop;
};

} // namespace standin
