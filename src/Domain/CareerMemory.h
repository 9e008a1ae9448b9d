#pragma once

#include "Core/Record.h"

/// The Markdown document in which the service collects the user's work history as facts.
struct CareerMemory {
    struct Fact {
        qint64 id = 0;
        QString markdown;

        bool operator==(const Fact &) const = default;
    };

    struct Section {
        QString title;
        QList<Fact> facts;

        bool operator==(const Section &) const = default;
    };

    QString content;
    qint64 version = 0; ///< A save names the version that it started from.
    std::optional<QString> updatedAt;
    QMap<QString, QString> basics; ///< Personal facts, by name.
    QList<Section> sections;

    /// In document order.
    QList<qint64> allFactIDs() const;

    // A damaged field leaves its default rather than costing the user the rest. `content` travels as "markdown", and
    // is read from "content" only where that fails.
    static constexpr json::FieldRule jsonRule{.mayBeMistyped = true};
    static CareerMemory fromJSON(const json::Reader &reader);
    void toJSON(json::Writer &writer) const;

    bool operator==(const CareerMemory &) const = default;
};
BOOST_DESCRIBE_STRUCT(CareerMemory::Fact, (), (id, markdown))
BOOST_DESCRIBE_STRUCT(CareerMemory::Section, (), (title, facts))
BOOST_DESCRIBE_STRUCT(CareerMemory, (), (content, version, updatedAt, basics, sections))

/// A resume that the service wrote from chosen facts.
struct CareerMemoryDraft {
    QString content;
    std::optional<QString> title;

    bool operator==(const CareerMemoryDraft &) const = default;
};
BOOST_DESCRIBE_STRUCT(CareerMemoryDraft, (), (content, title))
