#pragma once

#include "Core/Record.h"

/// An entry of the service's model catalog, read strictly. The model picker has a lenient record of its own.
struct ChatModelOption {
    QString id, displayName;
    std::optional<QString> provider;
    bool available = false, hasVision = false;
    std::optional<QString> series, autoDifficulty;
    std::optional<bool> isNew;
    std::optional<QStringList> reasoningEfforts;

    bool operator==(const ChatModelOption &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatModelOption, (),
    (id, displayName, provider, available, hasVision, series, autoDifficulty, isNew, reasoningEfforts))

/// The model that the service suggests for a prompt.
struct ChatModelPrediction {
    QString model, displayName;
    std::optional<QString> reason;

    bool operator==(const ChatModelPrediction &) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatModelPrediction, (), (model, displayName, reason))
