/*
 * Builds the rows of speech in the conversation: finished utterances, speech still being
 * recognised, and typed questions. All of them pass through `onSide()` for their side and
 * `inBubble()` for their shape, so they line up with each other. A finished row also has a line
 * with the speaker, the time and the actions that fit the role, and those actions call the
 * workspace.
 */
#include "Screens/Live/SpeechRows.h"

#include "Design/Kit.h"
#include "Screens/Live/LiveModel.h"

using namespace ui;

namespace {

// The spacer pushes the content to its side and keeps `margin` free on the other, so a long bubble
// still shows whose it is. A margin of 0 gives the content the whole width.
View onSide(bool isMine, const View &content, int margin)
{
    return isMine ? row({spacer(margin), content}) : row({content, spacer(margin)});
}

View inBubble(const View &content, Color fill, Color outline)
{
    return content.padding(Theme::Space::card, Theme::Space::control)
        .background(fill, Theme::Radius::card)
        .border(outline);
}

// The limit applies to what is displayed; the utterance keeps its full text.
View spokenText(Text words)
{
    return label(std::move(words))
        .font(Theme::Type::reading)
        .color(Theme::ink)
        .lineSpacing(Theme::Type::readingLines)
        .tracking(-0.1)
        .characterLimit(longestShownSpeech)
        .selectable();
}

View myBubble(Text words)
{
    return inBubble(spokenText(std::move(words)), Theme::subtle, Theme::clear);
}

View theirBubble(const Utterance &utterance)
{
    // An utterance without a role gets a warning outline, to match the warning colour of its
    // speaker's name.
    const Color outline = utterance.role ? Theme::border : Theme::warning.opacity(0.45);
    return inBubble(spokenText(utterance.text), Theme::surface, outline);
}

// Anything but the two known roles, including no role at all, gets the last name.
Phrase speakerName(const Utterance &utterance)
{
    if (utterance.role == SpeakerRole::me)
        return text("我", "Me");
    if (utterance.role == SpeakerRole::interviewer)
        return text("面试官", "Interviewer");
    return text("未标记说话人", "Unlabeled Speaker");
}

View chip(const View &content, Color fill)
{
    return content.font(Theme::Type::caption, Weight::Medium)
        .fixedWidth()
        .padding(Theme::Space::small, Theme::Space::nudge)
        .background(fill.onHover(Theme::selectedNav), capsule);
}

View markButton(Workspace &app, const Utterance &utterance, Phrase title, const QString &role)
{
    // The utterance and the role are copied into the handler, since the references passed in may
    // not last until the click. The workspace is held by reference and has to outlive the row.
    return chip(label(std::move(title)).color(Theme::ink), Theme::subtle).onClick([&app, utterance, role] {
        app.label(utterance, role);
    });
}

View hintButton(Workspace &app, const Utterance &utterance)
{
    const View face = row({icon("sparkles", Theme::Type::noteMark), label(text("生成提示", "Hint"))})
                          .spacing(Theme::Space::nudge)
                          .color(Theme::muted.onHover(Theme::ink));
    return chip(face, Theme::subtle.opacity(0.85)).onClick([&app, utterance] { app.askAbout(utterance); });
}

// The role decides the actions. Without one, the user can mark the speaker as either side; the
// interviewer's speech can be turned into a hint; the candidate's own offers nothing.
View speakerActions(Workspace &app, const Utterance &utterance)
{
    if (!utterance.role) {
        return group({
            markButton(app, utterance, text("标记为我", "Mark as Me"), SpeakerRole::me),
            markButton(app, utterance, text("标记为面试官", "Mark as Interviewer"), SpeakerRole::interviewer),
        });
    }
    return utterance.role == SpeakerRole::interviewer ? hintButton(app, utterance) : View();
}

View speakerLine(Workspace &app, const Utterance &utterance)
{
    const View name = label(speakerName(utterance))
                          .font(Theme::Type::footnote, Weight::Medium)
                          .color(utterance.role ? Theme::muted : Theme::warning);
    const View time = label(timeOfDay(utterance.at))
                          .font(Theme::Type::tiny)
                          .monospacedDigits()
                          .color(Theme::muted.opacity(0.7))
                          .fixedWidth();
    // The time has a fixed width, so when the single line runs short, it is the name that gives
    // way.
    return row({name, time, speakerActions(app, utterance)}).spacing(Theme::Space::snug).lineLimit(1);
}

} // namespace

View transcriptRow(Workspace &app, const Utterance &utterance)
{
    // Read once, while the row is built, so a new role shows only when the row is built again.
    // `partialRow()` differs in this, as it follows a live line.
    const bool isMine = utterance.role == SpeakerRole::me;
    const View bubble = isMine ? myBubble(utterance.text) : theirBubble(utterance);
    // The speaker's line may use the margin: in a narrow window its two buttons need it.
    return column(
        {onSide(isMine, speakerLine(app, utterance), 0), onSide(isMine, bubble, Theme::Size::speechBubbleInset)})
        .spacing(Theme::Space::tight);
}

// Builds both looks up front and lets `isMine` choose between them, because the line can change
// while its row stays in place. The fills are fainter than those of finished speech, which tells
// the two apart.
View partialRow(Live<PartialLine> line)
{
    const View words = label(line[&PartialLine::text])
                           .font(Theme::Type::headline)
                           .color(Theme::muted)
                           .lineSpacing(Theme::Type::partialSpeechLines)
                           .characterLimit(longestShownSpeech);
    // Aligned to the top, so the spinner stays beside the first line when the words wrap.
    const View content = row({spinner(Theme::Size::hintSpinner).padding(0, Theme::Space::tight, 0, 0), words})
                             .spacing(Theme::Space::small)
                             .align(Align::Top);
    const View mine = inBubble(content, Theme::subtle.opacity(0.65), Theme::clear);
    const View theirs = inBubble(content, Theme::surface.opacity(0.7), Theme::border.opacity(0.7));
    return when(line[&PartialLine::isMine], onSide(true, mine, Theme::Size::partialSpeechInset),
        onSide(false, theirs, Theme::Size::partialSpeechInset));
}

// Uses the same bubble and inset as the candidate's finished speech, but without a speaker's line,
// as a typed question has no speaker to mark.
View typedQuestionRow(Text question)
{
    return onSide(true, myBubble(std::move(question)), Theme::Size::speechBubbleInset);
}
