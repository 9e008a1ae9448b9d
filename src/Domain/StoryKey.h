#pragma once

#include "Core/Record.h"

/// A read-only key with which an outside AI tool searches the user's stories.
struct StoryKey {
    QString id, label, hint, expiresAt;
    std::optional<QString> token; ///< The whole key; only a newly created one carries it.
    std::optional<QString> lastUsedAt;
    bool canRead = false;
    qint64 servedToday = 0, dailyLimit = 0;

    bool operator==(const StoryKey &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryKey, (), (id, label, hint, expiresAt, token, lastUsedAt, canRead, servedToday, dailyLimit))
