#pragma once

#include "Core/Record.h"

#include <QStringList>

struct DesktopChatModelPricing {
    std::optional<double> input, output;

    bool operator==(const DesktopChatModelPricing &) const = default;
};
BOOST_DESCRIBE_STRUCT(DesktopChatModelPricing, (), (input, output))

/// A language model that the chat offers. Every field but `id` falls back to its default when it cannot be read.
struct DesktopChatModel {
    QString id, displayName;
    QString provider = u"other"_s;
    std::optional<QString> icon;
    bool isNew = false;
    std::optional<QString> series;
    std::optional<QString> autoDifficulty; ///< "simple", "medium" or "hard".
    std::optional<DesktopChatModelPricing> pricing;
    bool hasVision = false, hasImageGeneration = false;
    QStringList reasoningEfforts;
    bool available = true, supportsTools = true;

    /// The "Auto" entry, which stands in until the catalogue has arrived.
    static const DesktopChatModel &autoFallback();

    /// The output price as a multiple of the reference price: "0.5x", "3x".
    std::optional<QString> multiplierText() const;

    bool operator==(const DesktopChatModel &) const = default;

    static constexpr json::FieldRule jsonRule{.mayBeMistyped = true};
    static constexpr json::FieldRule jsonRules[]{{.field = "id"}};
    static DesktopChatModel fromJSON(const json::Reader &reader);
};
BOOST_DESCRIBE_STRUCT(DesktopChatModel, (),
    (id, displayName, provider, icon, isNew, series, autoDifficulty, pricing, hasVision, hasImageGeneration,
        reasoningEfforts, available, supportsTools))

/// The models of the chat. One unreadable model leaves `models` empty.
struct DesktopChatModelCatalog {
    QString defaultModelId = u"auto"_s;
    /// The id of the newest model of each series.
    QMap<QString, QString> seriesLatest;
    QList<DesktopChatModel> models;

    bool operator==(const DesktopChatModelCatalog &) const = default;

    static constexpr json::FieldRule jsonRule{.mayBeMistyped = true};
};
BOOST_DESCRIBE_STRUCT(DesktopChatModelCatalog, (), (defaultModelId, seriesLatest, models))

/// The model that automatic selection would choose for a prompt, and why.
struct DesktopAutoPrediction {
    QString model, displayName;
    std::optional<QString> reason;

    bool operator==(const DesktopAutoPrediction &) const = default;
};
BOOST_DESCRIBE_STRUCT(DesktopAutoPrediction, (), (model, displayName, reason))
