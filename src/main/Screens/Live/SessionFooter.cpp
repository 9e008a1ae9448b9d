/*
 * Builds the foot of the sidebar: one large button with a reminder under it. `streaming` decides
 * whether the button starts or stops the session, and `recordAudio` decides whether its title
 * mentions the recording. Starting goes through the model, which may ask for consent first, while
 * stopping goes directly to the workspace.
 */
#include "Screens/Live/SessionFooter.h"

#include "Design/Kit.h"
#include "Screens/Live/LiveModel.h"

using namespace ui;

namespace {

View sessionButton(const char *symbol, Text title, Color ink, Color fill)
{
    // The hover colour is derived from the fill, so each caller passes a single colour.
    return iconLabel(symbol, std::move(title), Theme::Space::snug)
        .font(Theme::Type::emphasis, Weight::Semibold)
        .color(ink)
        .fillWidth(Align::Center)
        .minHeight(Theme::Size::liveFooterButton)
        .background(fill.onHover(fill.opacity(0.87)), Theme::Radius::medium);
}

View startButton(LiveModel *model)
{
    const Text title = either(model->app.recordAudio, text("开始实时面试并录音", "Start Live & Record"),
        text("开始实时面试", "Start Live Interview"));
    // Calls `requestStart()`, not `start()`, which would skip the sign-in check and the consent
    // dialog.
    return sessionButton("waveform", title, Theme::background, Theme::ink).onClick([=] { model->requestStart(); });
}

View stopButton(Workspace &app)
{
    const Text title = either(app.recordAudio, text("停止并保存面试记录", "Stop & Save Recording"),
        text("停止实时转写", "Stop Transcription"));
    return sessionButton("stop.circle.fill", title, Theme::white, Theme::dangerFill).onClick([&app] {
        app.stop(true);
    });
}

View reminder(Workspace &app)
{
    const Phrase online =
        text("线上面试自动分离系统声音与麦克风 · 按 %1 显隐浮窗", "Separates meeting audio & mic · %1 toggles panel");
    const Phrase faceToFace =
        text("面对面模式使用麦克风分离说话人 · 按 %1 显隐浮窗", "Face-to-face mic diarization · %1 toggles panel");
    // Reads the mode and the shortcut anew each time, so a change of either shows at once. The
    // phrases are locals and are copied in.
    const Text words = [=, &app] {
        QString line = (app.online ? online : faceToFace).arg(app.shortcut.value())();
        // Too long for one line of the sidebar, so each half gets its own.
        return line.replace(u" · "_s, u"\n"_s);
    };
    return label(words).font(Theme::Type::caption).color(Theme::muted).textAlign(Align::Center);
}

} // namespace

View sessionFooter(LiveModel *model)
{
    Workspace &app = model->app;
    return column({when(app.streaming, stopButton(app), startButton(model)), reminder(app)})
        .spacing(Theme::Space::small)
        .align(Align::Center)
        .padding(Theme::Space::card);
}
