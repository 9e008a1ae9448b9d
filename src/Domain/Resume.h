#pragma once

#include "Core/Record.h"

/// A resume written in Markdown.
struct Resume {
    QString id, title, content;
    std::optional<QString> updatedAt;
    std::optional<QString> sourceDocumentId; ///< The uploaded document that it was taken from.

    bool operator==(const Resume &) const = default;
};
BOOST_DESCRIBE_STRUCT(Resume, (), (id, title, content, updatedAt, sourceDocumentId))

/// The fields of a resume that a save sets.
struct ContentInput {
    QString title, content;
    std::optional<QString> sourceDocumentId;

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    bool operator==(const ContentInput &) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentInput, (), (title, content, sourceDocumentId))
