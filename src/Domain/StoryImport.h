#pragma once

#include "Core/Record.h"
#include "Domain/StoryDraft.h"

/// A transcribed recording that a story can take questions from.
struct StoryRecording {
    QString id, title, createdAt;

    bool operator==(const StoryRecording &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryRecording, (), (id, title, createdAt))

/// One page of things to import: recordings, or the prompts found in one.
template <class Item> struct StorySourcePage {
    QList<Item> items;
    bool more = false;
    std::optional<qint64> skipped;

    bool operator==(const StorySourcePage &) const = default;
    BOOST_DESCRIBE_CLASS(StorySourcePage, (), (items, more, skipped), (), ())
};

/// What the author has entered so far, to guide an AI draft.
struct StoryAudioParseHints {
    QString company, role, location, roundLabel, language;

    bool operator==(const StoryAudioParseHints &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryAudioParseHints, (), (company, role, location, roundLabel, language))

/// The service's report on an AI draft.
struct StoryAudioParseMeta {
    std::optional<qint64> durationSeconds;
    qint64 roundCount = 0, questionCount = 0, redactedCount = 0;
    QStringList missingFields; ///< Left for the author to fill in.
    QString language;
    bool truncated = false;

    bool operator==(const StoryAudioParseMeta &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryAudioParseMeta, (),
    (durationSeconds, roundCount, questionCount, redactedCount, missingFields, language, truncated))

/// A story that the AI drafted from a recording or a document.
struct StoryAudioParseResult {
    StoryDraft draft;
    StoryAudioParseMeta meta;

    bool operator==(const StoryAudioParseResult &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryAudioParseResult, (), (draft, meta))
