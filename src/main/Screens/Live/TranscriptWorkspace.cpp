/*
 * Stacks the header, the failure lines, the save banner, the conversation or its empty state, and
 * the question composer. The conversation is a list over the model's timeline with the partial
 * lines as its footer, and each entry is drawn as speech or as a hint by its type. The list and
 * the pill that jumps to the bottom share the model's isPinnedToBottom, so each sees what the
 * other does to it.
 */
#include "Screens/Live/TranscriptWorkspace.h"

#include "Design/Kit.h"
#include "Screens/Live/InlineHintBlock.h"
#include "Screens/Live/LiveModel.h"
#include "Screens/Live/QuestionComposer.h"
#include "Screens/Live/RecordingSaveBanner.h"
#include "Screens/Live/SpeechRows.h"
#include "Screens/Live/TranscriptHeader.h"

using namespace ui;

namespace {

constexpr int readingWidth = Theme::Size::transcriptColumn;

View inset(const View &banner)
{
    return banner.padding(Theme::Space::page, 0, Theme::Space::page, Theme::Space::small);
}

/// One line for each owner that can fail; each clears its own.
View failures(LiveModel *model)
{
    Workspace &app = model->app;
    const Flag offersSettings = [=] { return model->offersSoundSettings(); };
    // Made from two functions, because the text comes from a method of the model and can't be
    // assigned. Writing to the binding ignores the value and dismisses the failure instead.
    const Binding<QString> recordingFailure{
        [=] { return model->recordingFailureNotice()(); }, [=](const QString &) { model->dismissRecordingFailure(); }};
    // The session's line differs from the others: it can offer a button, whose title is an empty
    // phrase when sound settings wouldn't help, and dismissing it also resets
    // audioPermissionIssue. The other lines need no more than their own message.
    return bannerStack(
        {
            {
                .message = app.sessionError,
                .actionTitle = either(offersSettings, text("打开系统设置", "Open System Settings"), Phrase()),
                .action = [=] { model->openSoundSettings(); },
                .onDismiss = [&app] { app.audioPermissionIssue = std::nullopt; },
            },
            {.message = recordingFailure},
            {.message = app.hintError},
            {.message = app.optionsError},
            {.message = app.exportError},
        },
        {.margins = pageBannerMargins});
}

View emptyTranscript(Workspace &app)
{
    // Title and subtitle both follow the streaming flag, so the same view serves before a session
    // and during one that has no words yet.
    const Text title = either(app.streaming, text("正在实时记录面试文字…", "Recording live interview transcript…"),
        text("实时面试文字记录", "Live Interview Transcript"));
    const Text subtitle = either(app.streaming,
        text("会议系统声音与你的麦克风已分开识别，面试官与你的发言及 AI 回答提示将按对话顺序展示在这里。",
            "Meeting audio and your mic are separated and transcribed inline here alongside AI prompt hints."),
        text("点击右侧「开始实时面试」后，实时面试文字记录与 AI 提示回答将直接穿插显示在这里；"
             "也可以在下方直接输入问题。",
            "Click Start Live Interview on the right to see live transcript and inline AI hints here, or type a "
            "question below."));
    const View content = column({
        emptyIllustration(DesktopEmptyArtwork::audio, Theme::Size::transcriptIllustration),
        label(title).font(Theme::Type::title2, Weight::Semibold).typeface(Typeface::Serif).color(Theme::ink),
        label(subtitle)
            .font(Theme::Type::body)
            .color(Theme::muted)
            .lineSpacing(Theme::Type::paragraphLines)
            .maxWidth(Theme::Size::wideEmptyState, Align::Center),
    });
    return content.spacing(Theme::Space::card)
        .align(Align::Center)
        .textAlign(Align::Center)
        .padding(Theme::Space::wide)
        .fill();
}

View entryRow(LiveModel *model, const TimelineEntry &entry)
{
    // The variant has two alternatives, so what is not an Utterance must be a SharedHint. With a
    // third type added, std::get would throw here for its rows.
    if (const auto *utterance = std::get_if<Utterance>(&entry.content))
        return transcriptRow(model->app, *utterance);
    return inlineHintBlock(model, std::get<SharedHint>(entry.content));
}

View conversation(LiveModel *model)
{
    // Partial lines are not timeline entries. They are identified by channel and go into the
    // footer, below the finished rows.
    const View partials = forEach([=] { return model->partialLines(); }, partialRow, &PartialLine::channel);
    const ListOptions options{
        .spacing = Theme::Space::pane,
        .padding = {Theme::Space::wide, Theme::Space::pane, Theme::Space::wide, Theme::Space::transcriptEnd},
        .maxWidth = readingWidth,
        .footer = column({partials}).spacing(Theme::Space::pane),
        .scroll = {.pinnedToBottom = model->isPinnedToBottom},
    };
    // Appearing sets the pin again, so a conversation that was left scrolled up starts at its end
    // the next time it is shown.
    return lazyList(
        [=] { return model->timeline(); }, [=](const TimelineEntry &entry) { return entryRow(model, entry); }, options)
        .onAppear([=] { model->isPinnedToBottom = true; })
        .overlay(jumpToBottomPill(model->isPinnedToBottom), Align::Bottom);
}

} // namespace

View transcriptWorkspace(LiveModel *model)
{
    // The composer stands outside the switch between conversation and empty state, so a question
    // can be typed before anything was said, as the empty state's text promises. It shares
    // readingWidth and the wide side padding with the list, which keeps their edges in line.
    return column({
        transcriptHeader(model),
        failures(model),
        inset(recordingSaveBanner(model->app)),
        when([=] { return model->hasConversation(); }, conversation(model), emptyTranscript(model->app)),
        questionComposer(model)
            .padding(Theme::Space::wide, Theme::Space::small, Theme::Space::wide, Theme::Space::large)
            .maxWidth(readingWidth)
            .fillWidth(Align::Center),
    });
}
