/*
 * Sends a report on one story to the service. submit() goes ahead when canSubmit() allows it, and
 * send() then reports the story under its ID and the revision the reader saw, raising `busy`
 * meanwhile so that a second click is refused.
 */
#include "Screens/Stories/Report/StoryReportModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Core/TextRules.h"
#include "Data/StoryRepository.h"
#include "Session/Workspace.h"

const QStringList StoryReportModel::reasons{
    u"privacy"_s, u"confidential"_s, u"copied"_s, u"inaccurate"_s, u"abuse"_s, u"inappropriate"_s, u"other"_s};

StoryReportModel::StoryReportModel(
    Workspace &app, std::function<void()> dismiss, InterviewStory story, std::function<void()> onSubmitted)
    : SheetModel(app, std::move(dismiss)), story(std::move(story)), m_onSubmitted(std::move(onSubmitted))
{}

qsizetype StoryReportModel::detailsLength() const
{
    return characterCount(details.value());
}

bool StoryReportModel::canSubmit() const
{
    return !busy.value() && detailsLength() <= longestDetails;
}

void StoryReportModel::submit()
{
    if (canSubmit())
        runToTheEnd(send());
}

Task<> StoryReportModel::send()
{
    const BusyScope scope(busy);
    error = Phrase();
    try {
        co_await app.api.repository.stories().report(story.id, story.revisionId, reason, details);
        // Reached once the service has taken the report; a throw above skips both calls, so the
        // sheet stays open with the details still typed in.
        m_onSubmitted();
        dismiss();
    } catch (const std::exception &failure) {
        error = phraseOf(failure);
    }
}
