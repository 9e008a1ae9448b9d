#include "Screens/MockInterviews/SessionCard.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/MockInterviews/InterviewLabels.h"
#include "Screens/MockInterviews/MockInterviewsModel.h"

using namespace ui;

namespace {

constexpr qsizetype dateLength = 10;

View detailLine(const InterviewSession &session)
{
    const QString date = firstCharacters(session.createdAt.value_or(QString()), dateLength);
    return row({
                   label([=] { return interviewTypeLabel(session.type); }),
                   when(session.score.has_value(), label([=] { return scoreSuffix(session.score); }).color(Theme::ink)),
                   spacer(8),
                   label(date).monospacedDigits(),
               })
        .spacing(4)
        .font(11)
        .color(Theme::muted)
        .lineLimit(1);
}

} // namespace

View sessionCard(MockInterviewsModel *model, const InterviewSession &session, bool browse)
{
    const Flag selected = [=] { return model->isSelected(session.id); };
    const Flag raised = [=] { return browse || selected(); };
    const View heading = row({
        label([=] { return sessionHeading(session); })
            .font(browse ? 14.5 : 14, Weight::Semibold)
            .color(Theme::ink)
            .lineLimit(1),
        spacer(8),
        statusPill(session.status, session.status),
    });
    const Color resting = Theme::border.opacity(browse ? 0.9 : 0.7);
    return column({heading, detailLine(session)})
        .spacing(6)
        .padding(browse ? 14 : 12)
        .fillWidth()
        .background(either(raised, Theme::surface, Theme::clear), 12)
        .border(either(selected, Theme::borderStrong, resting), [=] { return selected() ? 1.25 : 1.0; })
        .shadow(
            either(raised, Theme::cardShadow, Theme::clear), [=] { return selected() ? 6.0 : 3.0; }, 1)
        .selected(selected)
        .onClick([=] { model->open(session.id); });
}
