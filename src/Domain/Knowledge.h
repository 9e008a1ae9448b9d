#pragma once

#include "Core/Record.h"

/// A Markdown document of the library. Documents form a tree through their parents.
struct KnowledgeDoc {
    QString id, title, content, category;
    std::optional<QString> source, parentId;
    std::optional<qint64> order;
    std::optional<QString> updatedAt, sourceRecordingId, audioUrl;

    bool operator==(const KnowledgeDoc &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    KnowledgeDoc, (), (id, title, content, category, source, parentId, order, updatedAt, sourceRecordingId, audioUrl))

/// The fields of a knowledge document that a save sets.
struct KnowledgeInput {
    QString title, content, category;
    std::optional<QString> parentId;

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    bool operator==(const KnowledgeInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(KnowledgeInput, (), (title, content, category, parentId))
