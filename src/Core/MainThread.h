#pragma once

#include <functional>
#include <memory>

/// Runs `work` on the main thread, on a later turn of the event loop, in the order of posting. Callable from any
/// thread.
void postToMain(std::function<void()> work);

/// Runs what has been posted, and what that posts in turn, without waiting for the event loop.
void runPostedWork();

/// A callback for other threads: each call is posted to `method` on the main thread, unless `receiver` is gone by then.
template <class Receiver, class... Args>
std::function<void(Args...)> relayToMain(const std::shared_ptr<Receiver> &receiver, void (Receiver::*method)(Args...))
{
    return [weak = std::weak_ptr(receiver), method](Args... args) {
        postToMain([weak, method, args...] {
            if (const auto alive = weak.lock())
                std::invoke(method, alive, args...);
        });
    };
}
