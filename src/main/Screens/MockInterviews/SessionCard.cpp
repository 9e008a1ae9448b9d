#include "Screens/MockInterviews/SessionCard.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/MockInterviews/InterviewLabels.h"
#include "Screens/MockInterviews/MockInterviewsModel.h"

using namespace ui;

namespace {

View detailLine(const InterviewSession &session)
{
    const QString date = dayOf(session.createdAt);
    return row({
                   label([=] { return interviewTypeLabel(session.type); }),
                   when(session.score.has_value(), label([=] { return scoreSuffix(session.score); }).color(Theme::ink)),
                   spacer(8),
                   label(date).monospacedDigits(),
               })
        .spacing(4)
        .font(Theme::Type::caption)
        .color(Theme::muted)
        .lineLimit(1);
}

} // namespace

View sessionCard(MockInterviewsModel *model, const InterviewSession &session)
{
    const View heading = row({
        label([=] { return sessionHeading(session); })
            .font(Theme::Type::reading, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
        spacer(8),
        statusPill(session.status, session.status),
    });
    const View content = column({heading, detailLine(session)}).spacing(6).padding(Theme::Space::card).fillWidth();
    return selectableCard(content, [=] { return model->isSelected(session.id); }, [=] { model->open(session.id); });
}
