#pragma once

#include <QString>

#include <functional>
#include <optional>

/// One part of the library page's reload once its reply has come: applies the reply when its turn comes, and gives
/// the failure's message if the request failed (none if it was cancelled).
using ReloadStep = std::function<std::optional<QString>()>;
