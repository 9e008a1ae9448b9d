/*
 * Builds drafts from a story, which must be complete, or from JSON, which may be partial.
 */
#include "Domain/StoryDraft.h"

#include "Core/Json.h"
#include "Domain/AppError.h"

QList<StoryRound> StoryDraft::defaultRounds()
{
    return {StoryRound{.questions = QList<StoryQuestion>(2)}};
}

StoryDraft StoryDraft::from(const InterviewStory &story)
{
    // Only absence is tested: a story with an empty list of rounds or an empty reflection passes.
    if (!story.rounds || !story.reflection || !story.editToken)
        throw AppError::invalidResponse();
    return {
        .editToken = story.editToken,
        .author = story.author,
        .company = story.company,
        .role = story.role,
        .location = story.location,
        .month = story.month,
        .title = story.title,
        .preview = story.preview,
        .kind = story.kind,
        .outcome = story.outcome,
        .priceCents = story.priceCents,
        .rounds = *story.rounds,
        .reflection = *story.reflection,
    };
}

StoryDraft StoryDraft::fromJSON(const json::Reader &reader)
{
    auto draft = json::readFields<StoryDraft>(reader);
    // This also replaces a list that was sent empty, so a decoded draft has at least one round to
    // edit.
    if (draft.rounds.isEmpty())
        draft.rounds = defaultRounds();
    return draft;
}
