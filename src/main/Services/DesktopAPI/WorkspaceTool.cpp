/*
 * Makes run ids and turns a loosely typed stream event into a checked tool request.
 */
#include "Services/DesktopAPI/WorkspaceTool.h"

#include "Core/TextRules.h"
#include "Domain/StreamEvent.h"

#include <algorithm>

namespace {

constexpr qsizetype runIdLength = 24;

// Clamps before converting, because casting a double that is out of range to an integer is
// undefined. 3.9 becomes 3, 1e20 becomes 1e15, and -5 stays -5, so negative values reach the
// request.
std::optional<qint64> wholeNumber(const JSONValue &value)
{
    // Beyond any real count or offset, and small enough that sums of such numbers cannot overflow.
    constexpr double bound = 1e15;
    const std::optional<double> number = value.number();
    return number ? std::optional(qint64(std::clamp(*number, -bound, bound))) : std::nullopt;
}

} // namespace

QString newClientRunId()
{
    // A UUID without its hyphens has 32 hexadecimal digits, of which the first 24 are kept.
    return newUUID().remove('-').left(runIdLength);
}

std::optional<WorkspaceToolRequest> WorkspaceToolRequest::from(const StreamEvent &event)
{
    // An event without data becomes a null value, finds no ids below and yields nothing. The type
    // of the event is not looked at here, so the caller picks the right events.
    const JSONValue data = event.data.value_or(nullptr);
    const auto runId = data["run_id"].string(), stepId = data["step_id"].string();
    const auto rootId = data["root_id"].string(), action = data["action"].string();
    if (!runId || !stepId || !rootId || !action)
        return std::nullopt;

    // Supplies the limits declared in the header, so that they are written down once: a request
    // without `depth` gets 2. `offset` has no default and stays absent.
    const WorkspaceToolRequest defaults;
    return WorkspaceToolRequest{
        .runId = *runId,
        .stepId = *stepId,
        .rootId = *rootId,
        .action = *action,
        .path = data["path"].string(),
        .pattern = data["pattern"].string(),
        .query = data["query"].string(),
        .depth = wholeNumber(data["depth"]).value_or(defaults.depth),
        .offset = wholeNumber(data["offset"]),
        .maxChars = wholeNumber(data["max_chars"]).value_or(defaults.maxChars),
        .maxResults = wholeNumber(data["max_results"]).value_or(defaults.maxResults),
    };
}
