/*
 * Draws one session of the list as a card: heading and status above type, score and date. The card
 * keeps no state of its own. It asks the model whether its session is selected and passes on the
 * id when clicked.
 */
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
    // The type and the score are worded in closures, but whether a score is shown at all is
    // settled here, from the record the card was built with.
    return row({
                   label([=] { return interviewTypeLabel(session.type); }),
                   when(session.score.has_value(), label([=] { return scoreSuffix(session.score); }).color(Theme::ink)),
                   spacer(Theme::Space::small),
                   label(date).monospacedDigits(),
               })
        .spacing(Theme::Space::tight)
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
        spacer(Theme::Space::small),
        statusPill(session.status, session.status),
    });
    const View content =
        column({heading, detailLine(session)}).spacing(Theme::Space::snug).padding(Theme::Space::card).fillWidth();
    // `[=]` copies the whole session although it came by reference, so the closures stay valid
    // after the list has replaced its records.
    return selectableCard(content, [=] { return model->isSelected(session.id); }, [=] { model->open(session.id); });
}
