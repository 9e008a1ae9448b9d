#pragma once

#include "Core/Observation.h"
#include "Session/Navigation/Navigation.h"

/// Has `take` act on each request behind `nonce` exactly once: on one that waits when the screen's model is made, then
/// on each made while it lives. Neither another screen nor this one shown again takes it a second time. Read the
/// request's fields (`prepTargetRecordingID`, ...) in `take`; a field without a nonce of its own, such as
/// `libraryTargetDocID`, is taken by emptying it.
///
/// ```
/// m_requests = takeRequests(app, app.prepTargetNonce, [this] { filterByRecording(app.prepTargetRecordingID); });
/// ```
[[nodiscard]] inline Subscription takeRequests(
    Navigation &navigation, const QProperty<QString> &nonce, std::function<void()> take)
{
    const auto takeIfNew = [&navigation, &nonce, take = std::move(take)] {
        if (navigation.takeRequest(nonce))
            take();
    };
    takeIfNew();
    return observe(nonce, takeIfNew);
}
