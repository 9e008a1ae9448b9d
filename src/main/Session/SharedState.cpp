#include "Session/SharedState.h"

SharedState::SharedState(Feed &feed, DesktopAPI &api) : feed(feed), api(api)
{
    userID.setBinding([this] { return session.value() ? std::optional(session->user.id) : std::nullopt; });
}

bool SharedState::requireSignIn()
{
    if (session.value())
        return true;
    showLogin = true;
    return false;
}
