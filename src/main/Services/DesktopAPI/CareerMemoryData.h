#pragma once

#include "Core/Record.h"

/// One numbered statement of the career memory. Only `id` is required.
struct CareerMemoryFact {
    qint64 id = 0;
    QString text;
    std::optional<QString> company, role, period, metric;

    bool operator==(const CareerMemoryFact &) const = default;

    static constexpr json::FieldRule jsonRule{.mayBeMistyped = true};
    static constexpr json::FieldRule jsonRules[]{{.field = "id"}};
    static CareerMemoryFact fromJSON(const json::Reader &reader);
};
BOOST_DESCRIBE_STRUCT(CareerMemoryFact, (), (id, text, company, role, period, metric))

struct CareerMemorySection {
    QString title; ///< Also its identity.
    QList<CareerMemoryFact> facts;

    bool operator==(const CareerMemorySection &) const = default;
};
BOOST_DESCRIBE_STRUCT(CareerMemorySection, (), (title, facts))

/// The user's record of their working life: one Markdown document, and the facts that the service found in it.
/// `CareerMemoryData{}` is the empty one.
struct CareerMemoryData {
    QString markdown;
    qint64 version = 0;
    std::optional<QString> updatedAt;
    QList<CareerMemorySection> sections;

    bool operator==(const CareerMemoryData &) const = default;
};
BOOST_DESCRIBE_STRUCT(CareerMemoryData, (), (markdown, version, updatedAt, sections))
