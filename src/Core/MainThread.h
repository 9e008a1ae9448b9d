#pragma once

#include <functional>

/// Runs `work` on the main thread, on a later turn of the event loop, in the order of posting. Callable from any
/// thread.
void postToMain(std::function<void()> work);

/// Runs what has been posted, and what that posts in turn, without waiting for the event loop.
void runPostedWork();
