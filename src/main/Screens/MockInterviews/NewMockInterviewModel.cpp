/*
 * Turns the settings of the sheet into a request and has the service create the interview.
 * `create` takes a snapshot through `input` and hands it to the coroutine `creating`, so later
 * edits don't reach the request under way. A failure ends in `error` and the sheet stays open.
 */
#include "Screens/MockInterviews/NewMockInterviewModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Core/TextRules.h"
#include "Data/QuorvantaRepository.h"
#include "Localisation/DesktopL10n.h"
#include "Session/Workspace.h"

NewMockInterviewModel::NewMockInterviewModel(Workspace &app, std::function<void()> dismiss, Choices choices,
    std::function<void(const InterviewSession &)> onCreated)
    : SheetModel(app, std::move(dismiss)), choices(choices), m_onCreated(std::move(onCreated))
{}

InterviewInput NewMockInterviewModel::input() const
{
    const bool chinese = DesktopL10n::currentCode() == u"zh";
    // In English, the topic "Backend" and the instructions "Ask about SQL" become "Target role /
    // topic: Backend" and "Ask about SQL" on two lines. A field of blanks adds no line.
    QStringList lines;
    if (const QString topic = trimmed(targetTopic.value()); !topic.isEmpty())
        lines.append((chinese ? u"目标岗位/主题："_s : u"Target role / topic: "_s) + topic);
    if (const QString instructions = trimmed(customPrompt.value()); !instructions.isEmpty())
        lines.append(instructions);
    return {
        .type = type,
        .persona = persona,
        .role = role,
        .language = chinese ? u"zh"_s : u"en"_s,
        .jobId = unlessEmpty(jobID),
        .resumeId = unlessEmpty(resumeID),
        .customPrompt = unlessEmpty(lines.join(u'\n')),
    };
}

void NewMockInterviewModel::create()
{
    // `busy` holds for the whole request, so a second press can't create a second interview.
    if (!busy.value())
        runToTheEnd(creating(input()));
}

Task<> NewMockInterviewModel::creating(InterviewInput input)
{
    const BusyScope scope(busy);
    error = Phrase();
    try {
        const InterviewSession created = co_await app.api.repository.createInterview(input);
        // The session is handed over before the sheet closes, and a throw from the callback would
        // keep the sheet open with its error.
        m_onCreated(created);
        dismiss();
    } catch (const std::exception &failure) {
        error = phraseOf(failure);
    }
}
