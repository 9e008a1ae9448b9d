/*
 * Builds one row: a status dot, the title, a count of utterances and, at the far end, badges
 * picked by the state of the session. The session's state is read from the Workspace and the
 * LiveModel through flags and closures. The one piece of state kept here is the row's own measured
 * size, which decides whether the audio dots spell out their names.
 */
#include "Screens/Live/TranscriptHeader.h"

#include "Design/Kit.h"
#include "Screens/Live/LiveModel.h"

using namespace ui;

namespace {

// Brighter than the theme's danger and success colours, which are made for text.
constexpr Color signalRed = Color::dynamic(0xFF3B30, 0xFF453A);
constexpr Color signalGreen = Color::dynamic(0x28CD41, 0x32D74B);

Color unlit()
{
    return Theme::muted.opacity(0.35);
}

View statusDot(Workspace &app)
{
    // Listening is tested first, so the dot is red once sound is being heard, takes the warning
    // colour while streaming without listening, and is dim otherwise.
    return circle([&app] { return app.listening ? signalRed : (app.streaming ? Theme::warning : unlit()); },
        Theme::Size::listeningDot);
}

View utteranceCount(Workspace &app)
{
    // An empty transcript shows no pill at all, not a zero.
    return when([&app] { return !app.transcript.value().isEmpty(); },
        label([&app] { return QString::number(app.transcript.value().size()); })
            .font(Theme::Type::caption, Weight::Medium)
            .monospacedDigits()
            .color(Theme::muted)
            .fixedWidth()
            .padding(Theme::Space::small, Theme::Space::nudge)
            .background(Theme::subtle, capsule));
}

View recordingBadge(LiveModel *model)
{
    // The clock is read inside the closure; read outside, the badge would stay at the time when it
    // was built.
    const Text words = [=] { return text("录音 %1", "REC %1").arg(model->recordingClock())(); };
    return row({circle(signalRed, Theme::Size::signalDot), label(words)})
        .spacing(Theme::Space::tight)
        .font(Theme::Type::caption, Weight::Semibold)
        .monospacedDigits()
        .color(Theme::danger)
        .fixedWidth()
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(Theme::danger.opacity(0.1), capsule);
}

/// Narrower than this, the title would be cut beside the names of the audio dots, so the dots lose them to tooltips.
int roomForDotNames()
{
    return isChineseInterface() ? Theme::Size::chineseDotNames : Theme::Size::dotNames;
}

View audioDot(Text name, Flag active, Flag named)
{
    // With the label gone, the name is still there as the accessible name and as a tooltip. While
    // the label shows, the tooltip is empty so the name doesn't appear twice.
    return row({circle(either(active, signalGreen, unlit()), Theme::Size::audioDot),
                   when(named, label(name).font(Theme::Type::caption).color(Theme::muted))})
        .spacing(Theme::Space::tight)
        .accessibleName(name)
        .help([=] { return named() ? QString() : name(); })
        .selected(active);
}

View audioDots(LiveModel *model, Flag named)
{
    const auto dot = [=](Phrase name, int channel) {
        // The channel is captured by value, so each dot asks the model about its own channel
        // whenever the flag is read.
        return audioDot(std::move(name), [=] { return model->hearsSoundOn(channel); }, named);
    };
    const View online =
        group({dot(text("面试官", "Interviewer"), interviewerChannel), dot(text("我", "Me"), candidateChannel)});
    // Online, two dots show the two sides. Otherwise a single microphone dot stands for the sound,
    // and it reads interviewerChannel, not candidateChannel.
    return row({when(model->app.online, online, dot(text("麦克风", "Mic"), interviewerChannel))})
        .spacing(Theme::Space::snug)
        .fixedWidth()
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(Theme::subtle, capsule);
}

View connectionBadge(Phrase state, Color dot, Color tint)
{
    return row({circle(dot, Theme::Size::connectionDot), label(std::move(state))})
        .spacing(Theme::Space::tight)
        .font(Theme::Type::footnote, Weight::Medium)
        .color(Theme::ink)
        .fixedWidth()
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(tint.opacity(0.1), capsule)
        .role(Role::Alert);
}

View sessionBadges(LiveModel *model, Flag named)
{
    const Workspace &app = model->app;
    // Listening doesn't imply recording, so the recording badge has a condition of its own beside
    // the audio dots.
    const View listening =
        group({when([=] { return model->isRecording(); }, recordingBadge(model)), audioDots(model, named)});
    // The sound is still captured and recorded while the connection is restored.
    const View reconnecting =
        group({connectionBadge(text("自动重连中…", "Reconnecting…"), Theme::warning, Theme::warning),
            audioDots(model, named)});
    // The order is a priority: "Connecting…" is for a session that streams but is neither
    // listening nor reconnecting, so moving it up would hide the other two.
    return firstOf({
        {app.listening, listening},
        {app.reconnecting, reconnecting},
        {app.streaming, connectionBadge(text("连接中…", "Connecting…"), signalRed, Theme::danger)},
    });
}

} // namespace

View transcriptHeader(LiveModel *model)
{
    const View title = label(text("实时面试文字记录", "Live Interview Transcript"))
                           .font(Theme::Type::headline, Weight::Semibold)
                           .color(Theme::ink)
                           .lineLimit(1)
                           .role(Role::Heading);
    // Named until measured, which most windows are wide enough for.
    const State<QSize> size(QSize(roomForDotNames(), 0));
    // The comparison includes equality, so the starting width, which is exactly the threshold,
    // counts as wide enough. The threshold is asked for at each reading, as it depends on the
    // interface language.
    const Flag named = [size] { return size->width() >= roomForDotNames(); };
    // The size is read from the whole row. Measured on the dots, it would change with the very
    // names that it switches on and off.
    return row({statusDot(model->app), title, utteranceCount(model->app), spacer(), sessionBadges(model, named)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::section, 0)
        .height(Theme::Size::transcriptHeader)
        .readSize(size);
}
