/*
 * Builds the detail pane of the selected session: a header with the review action, the transcript,
 * and the composer for the next answer. The texts of the header and review read the session
 * through `openSession` each time they are evaluated, so they follow the selection. Completing the
 * session changes three places at once: the header offers cards in place of the review, the
 * composer goes away, and the feedback, once there, heads the transcript.
 */
#include "Screens/MockInterviews/SessionPane.h"

#include "Design/Composer/Composer.h"
#include "Design/Kit.h"
#include "Design/Markdown/Markdown.h"
#include "Screens/MockInterviews/InterviewLabels.h"
#include "Screens/MockInterviews/MockInterviewsModel.h"
#include "Screens/Shared/MessageBubble.h"
#include "Screens/Shared/Scores.h"

using namespace ui;

namespace {

using Message = Live<InterviewMessage>;

// Falls back to a default session when none is selected. Bindings of the pane may still be
// evaluated as it closes, and this spares each of them a check.
InterviewSession openSession(MockInterviewsModel *model)
{
    return model->selectedSession.value().value_or(InterviewSession());
}

// The cases are tried in order. `completed` comes before `busy`, so generating cards for a
// finished session keeps its own button, merely disabled. "Finishing…" therefore appears only when
// the model is busy with a session that isn't completed yet.
View reviewAction(MockInterviewsModel *model)
{
    const Flag completed = [=] { return model->isOpenSessionCompleted(); };
    const View generate = secondaryButton(text("生成问答卡", "Generate Q&A Cards")).disabled(model->busy).onClick([=] {
        model->generateCardsForOpenSession();
    });
    const View finishing = brandButton(text("复盘中…", "Finishing…")).disabled(true);
    // Disabled while a reply is streaming, so a session can't be ended in the middle of an answer.
    const View complete =
        brandButton(text("结束并生成复盘", "Complete & Review")).disabled(model->streaming).onClick([=] {
            model->completeOpenSession();
        });
    return firstOf({{completed, generate}, {model->busy, finishing}}, complete);
}

View header(MockInterviewsModel *model)
{
    const View titles = column({
        label([=] { return sessionHeading(openSession(model)); })
            .font(Theme::Type::title3, Weight::Semibold)
            .lineLimit(1),
        label([=] {
            const InterviewSession session = openSession(model);
            return interviewTypeLabel(session.type) + u" · "_s + interviewPersonaLabel(session.persona);
        })
            .font(Theme::Type::small)
            .color(Theme::muted)
            .lineLimit(1),
    });
    const View close =
        quietIconButton("xmark", text("关闭详情", "Close Detail")).onClick([=] { model->closeDetail(); });
    return row({titles.spacing(Theme::Space::nudge).layoutPriority(-1), spacer(Theme::Space::small),
                   reviewAction(model), close})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::section, 0)
        .height(Theme::Size::practiceHeader);
}

View reviewCard(MockInterviewsModel *model)
{
    const Text score = [=] { return scoreOutOf100(openSession(model).score, 0); };
    // The score label is left out when its wording is empty, and the title then stands alone.
    const View title = row({
        iconLabel("checkmark.seal.fill", text("面试复盘报告", "Interview Review"), Theme::Space::snug)
            .font(Theme::Type::headline, Weight::Semibold),
        spacer(Theme::Space::small),
        when(notEmpty(score), label(score).font(Theme::Type::title2, Weight::Bold).monospacedDigits()),
    });
    const View card = column({
        title.color(Theme::ink),
        markdown([=] { return openSession(model).feedback.value_or(QString()); }, Theme::Type::body),
    });
    return card.spacing(Theme::Space::small).padding(Theme::Space::large).fillWidth().desktopCard(Theme::Radius::card);
}

View candidateBubble(Message message)
{
    // The content is handed on as a field of the live message, not as a string read once, so the
    // bubble can follow a text that changes. `interviewerBlock` does the same, which matters for a
    // reply that is still streaming in.
    return messageBubble(message[&InterviewMessage::content])
        .fillWidth(Align::Trailing)
        .padding(Theme::Size::messageBubbleInset, 0, 0, 0);
}

View interviewerBlock(Message message)
{
    const View speaker = row({brandBadge(Theme::Size::interviewerBadge),
                                 label(text("AI 面试官", "Interviewer")).font(Theme::Type::small, Weight::Semibold)})
                             .spacing(Theme::Space::snug)
                             .color(Theme::ink);
    return column({speaker, markdown(message[&InterviewMessage::content], Theme::Type::reading)})
        .spacing(Theme::Space::small)
        .fillWidth();
}

View messageRow(Message message)
{
    // Both role names count as the candidate. Any other role, an unknown one included, is drawn as
    // the interviewer. The role is read as the row is built, unlike the content.
    const bool fromCandidate = message->role == u"user" || message->role == u"candidate";
    return fromCandidate ? candidateBubble(message) : interviewerBlock(message);
}

View transcript(MockInterviewsModel *model)
{
    // Missing feedback and empty feedback are treated alike: neither shows the review card.
    const Flag hasFeedback = [=] { return !openSession(model).feedback.value_or(QString()).isEmpty(); };
    // The review is the list's header rather than a view above it, so it scrolls away with the
    // messages and leaves the height to the conversation.
    const ListOptions options{
        .spacing = Theme::Space::card,
        .padding = {Theme::Space::section, Theme::Space::section, Theme::Space::section, Theme::Space::section},
        .header = when(hasFeedback, reviewCard(model).padding(0, 0, 0, Theme::Space::card)),
        .scroll = {.pinnedToBottom = model->isPinnedToBottom},
        // A message keeps its text's selection.
        .handsRowsOn = false,
    };
    // The list and the pill share `isPinnedToBottom`, so the pill knows where the list stands
    // without a state of its own.
    return lazyList(model->messages, messageRow, options)
        .overlay(jumpToBottomPill(model->isPinnedToBottom), Align::Bottom);
}

// Return and the send button both end in `sendReply`, and the text travels through `draft` in the
// model, not as an argument. `canSend` governs the look and use of the button here.
View answerComposer(MockInterviewsModel *model)
{
    const View field = composer(model->draft,
        {
            .placeholder = text("输入你的回答，按回车发送…", "Type your answer and press Return…"),
            .fontSize = Theme::Type::headline,
            .maxHeight = Theme::Size::practiceComposer,
            .onSubmit = [=] { model->sendReply(); },
        });
    const View send = icon("arrow.up.circle.fill", Theme::Type::sendSymbol)
                          .color(Theme::ink)
                          .accessibleName(text("发送", "Send"))
                          .onClick([=] { model->sendReply(); })
                          .enabled([=] { return model->canSend(); });
    return column({
        divider(),
        row({field.fillWidth(), send})
            .spacing(Theme::Space::control)
            .padding(Theme::Space::card)
            .background(Theme::surface),
    });
}

} // namespace

View sessionPane(MockInterviewsModel *model)
{
    // A closed session takes no more answers, so the composer is shown only until the session is
    // completed.
    const Flag composing = [=] { return !model->isOpenSessionCompleted(); };
    return column({header(model), divider(), transcript(model), when(composing, answerComposer(model))});
}
