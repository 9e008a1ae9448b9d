#pragma once

#include "Core/JSONValue.h"

#include <QStringList>

/// What the career advice card shows of the service's reply, which has no fixed shape: a key that is missing or holds
/// a value of another kind counts as absent, so that any reply can be shown.
struct CareerAdvice {
    struct Step {
        QString skill, suggestion;
    };
    struct Path {
        QString role, reason, gap;
    };

    std::optional<QString> summary;
    QStringList strengths, weaknesses;
    QList<Step> plan;
    QList<Path> paths;

    static CareerAdvice of(const JSONValue &reply);
    bool hasContent() const;
};
