/*
 * Drains the events of an organising run, reporting progress on the way and holding back the
 * outcome until the stream ends.
 */
#include "Services/DesktopAPI/OrganizeContext.h"

#include "Core/Json.h"

Task<std::optional<OrganizeContextResult>> readOrganizeOutcome(
    Stream<StreamEvent> events, std::function<void(const QString &)> onProgress)
{
    std::optional<OrganizeContextResult> outcome;
    while (const std::optional<StreamEvent> event = co_await events.next()) {
        const JSONValue data = event->data.value_or(nullptr);
        // Reading goes on after this event, so a later "done" replaces the outcome, and an
        // unreadable one clears it.
        if (event->type == u"done")
            outcome = json::tryDecode<OrganizeContextResult>(json::encode(data));
        else if (const auto message = data["message"].string(); message && event->type == u"progress")
            onProgress(*message);
    }
    co_return outcome;
}
