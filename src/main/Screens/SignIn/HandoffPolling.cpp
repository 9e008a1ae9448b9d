#include "Screens/SignIn/HandoffPolling.h"

#include "Core/Clock.h"
#include "Core/Concurrency.h"
#include "Domain/AppError.h"
#include "Session/Workspace.h"

namespace {

constexpr Duration pollInterval = 2s;
constexpr Duration patience = 5min;
constexpr int toleratedFailuresInARow = 4;

/// The service has turned the hand-off down, and asking again will not change that.
bool isRefusal(const std::exception &failure)
{
    constexpr int requestTimeout = 408;
    constexpr int tooManyRequests = 429;
    const auto *error = dynamic_cast<const AppError *>(&failure);
    const int status = error ? error->status() : 0;
    return status >= 400 && status < 500 && status != requestTimeout && status != tooManyRequests;
}

Task<bool> redeem(Workspace *app, BrowserHandoff handoff)
{
    if (!co_await app->api.redeemBrowserHandoff(handoff.handoff, handoff.proof))
        co_return false;
    app->showLogin = false;
    app->showHome();
    co_return true;
}

} // namespace

Task<> pollHandoff(Workspace *app, BrowserHandoff handoff)
{
    const Instant start = monotonicNow();
    int failuresInARow = 0;
    while (elapsedSince(start) < patience) {
        co_await sleepFor(pollInterval);
        try {
            // The service hands the session out only once, so a request that is on its way outlives the polling.
            if (co_await shielded(redeem(app, handoff)))
                co_return;
            failuresInARow = 0;
        } catch (const std::exception &failure) {
            if (isRefusal(failure) || ++failuresInARow > toleratedFailuresInARow)
                throw;
        }
    }
    throw Failure(text("浏览器授权超时，请重试。", "Browser sign-in timed out. Please try again."));
}
