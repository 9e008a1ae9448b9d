/*
 * Lays out the live page: the mode bar on top, and below it the transcript beside the
 * configuration sidebar. Two dialogs hang on the page and open through the model's `consent` and
 * `confirmClear`. Confirming the first starts the session, and confirming the second clears the
 * conversation. `liveScreen()` hands the page to `withModel()`, which supplies the model that all
 * these views share.
 */
#include "Screens/Live/LiveScreen.h"

#include "Design/Kit.h"
#include "Screens/Live/ConfigSidebar.h"
#include "Screens/Live/LiveModel.h"
#include "Screens/Live/TopModeBar.h"
#include "Screens/Live/TranscriptWorkspace.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

// The call at the end of each phrase turns it into a plain string, so that the prompt can join it
// to the second half.
QString whatIsCaptured(bool online)
{
    if (online) {
        return text("将采集麦克风和系统音频，包括其他应用的声音。建议戴耳机。不会上传屏幕画面。",
            "Captures microphone and system audio (including other apps). Headphones recommended. No screen video is "
            "uploaded.")();
    }
    return text("将采集麦克风音频，并通过说话人分离区分现场对话。请在主窗口中标记自己和面试官。",
        "Captures microphone audio with speaker diarization for in-person interviews. Label yourself and the "
        "interviewer in the main window.")();
}

// The English texts begin with a space because they follow directly on a sentence from
// `whatIsCaptured()`; the Chinese ones need none.
QString whereItGoes(bool recordAudio)
{
    if (recordAudio) {
        return text("同时将在本地录制音频，结束后自动上传至「资料库 → 录音」并标记为「面试记录」。"
                    "请确认面试允许辅助工具与录音并已征得参与者同意。",
            " Audio will also be recorded, saved to Library → Recordings, and tagged as Interview Record. Confirm "
            "participant consent before starting.")();
    }
    return text("音频发送至火山引擎，问题和匹配资料发送至回答模型。请确认面试允许辅助工具并已征得参与者同意。",
        " Audio is sent to Volcengine ASR and matched materials to the answer model. Confirm participant consent "
        "before starting.")();
}

Dialog consentPrompt(LiveModel *model)
{
    // The message is a function, so it reads the mode and the recording choice when it is asked
    // for, not when the page is built. Online with recording on, it joins the first text of each
    // helper.
    return {
        .title = text("开始面试实时提词？", "Start live interview prompt?"),
        .message = [=]() -> QString { return whatIsCaptured(model->app.online) + whereItGoes(model->app.recordAudio); },
        .buttons = {{.title = text("取消", "Cancel"), .role = ButtonRole::Cancel},
            {.title = text("已获同意，开始", "Consent confirmed, start"), .action = [=] { model->start(); }}},
    };
}

Dialog clearConfirmation(LiveModel *model)
{
    return confirmation({
        .title = text("确定要清空当前面试文字记录与 AI 提示吗？", "Clear current transcript and AI hints?"),
        .confirm = text("清空记录", "Clear Transcript"),
        .act = [=] { model->app.clearConversation(); },
    });
}

View page(LiveModel *model)
{
    // Wide until measured, which is what most windows are.
    const State<QSize> size(QSize(Theme::Size::narrowLivePage, 0));
    // The comparison is strict, so the starting width, which equals the limit, counts as wide.
    const Flag isNarrow = [size] { return size->width() < Theme::Size::narrowLivePage; };
    const View columns = row({
        transcriptWorkspace(model).fill(),
        divider(Theme::border.opacity(0.55)),
        configSidebar(model).width(either(isNarrow, Theme::Size::narrowLiveSidebar, Theme::Size::liveSidebar)),
    });
    // The size read is that of the whole page, not of one column, so the sidebar's own width is
    // not what gets compared with the limit.
    return column({topModeBar(model), divider(Theme::border.opacity(0.45)), columns})
        .fill()
        .background(Theme::background)
        .readSize(size)
        .dialog(model->consent, consentPrompt(model))
        .dialog(model->confirmClear, clearConfirmation(model));
}

} // namespace

View liveScreen(Workspace &app)
{
    return withModel(page, app);
}
