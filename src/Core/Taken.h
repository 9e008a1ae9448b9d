#pragma once

#include <QProperty>

#include <optional>

/// Takes what waits in `pending` (the item whose deletion was confirmed, say) and clears it, so that it is acted on
/// once: `if (const std::optional<Job> job = taken(jobPendingDelete)) runToTheEnd(deleteJob(*job));`
template <class T> std::optional<T> taken(QProperty<std::optional<T>> &pending)
{
    std::optional<T> value = pending.value();
    pending = std::nullopt;
    return value;
}
