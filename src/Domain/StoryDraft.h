#pragma once

#include "Core/Record.h"
#include "Domain/Story.h"

/// A story as its author edits and saves it.
struct StoryDraft {
    std::optional<QString> editToken;
    QString author, company, role, location, month, title, preview;
    QString kind = u"experienced"_s;
    QString outcome = u"undisclosed"_s;
    qint64 priceCents = 0;
    QList<StoryRound> rounds = defaultRounds();
    QString reflection;

    /// One unnamed round with two blank questions.
    static QList<StoryRound> defaultRounds();

    /// Throws AppError::invalidResponse unless the story is the user's own and complete with its body.
    static StoryDraft from(const InterviewStory &story);

    // An AI draft may lack anything, even its rounds.
    static constexpr json::FieldRule jsonRule{.mayBeMissing = true};
    static StoryDraft fromJSON(const json::Reader &reader);

    bool operator==(const StoryDraft &) const = default;
};
BOOST_DESCRIBE_STRUCT(StoryDraft, (),
    (editToken, author, company, role, location, month, title, preview, kind, outcome, priceCents, rounds, reflection))
