/*
 * Shows one of three banners for the recording's save state: uploading, saved or failed. Each
 * fills in a `Banner`, and `banner()` gives them their common layout and fonts. The texts and the
 * phase are read from the workspace through functions, so progress and a change of phase show
 * without the caller doing anything. Buttons call straight back into the workspace, which must
 * therefore outlive these views.
 */
#include "Screens/Live/RecordingSaveBanner.h"

#include "Design/Kit.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

using Phase = LiveRecordingSaveState::Phase;

// The parts in which the banners differ. Symbol, headline and detail are expected from each; the
// rest have defaults that suit a plain banner. Designated initialisers must keep the order of
// these fields, or the code does not compile.
struct Banner {
    View symbol;
    View headline;
    View detail;
    View buttons{};
    View dismiss{};
    Color fill = Theme::surface;
    Color outline = Theme::border;
};

// Sets the fonts here, so callers choose only the words and the headline's colour.
View banner(const Banner &parts)
{
    const View words = column({
        parts.headline.font(Theme::Type::callout, Weight::Semibold),
        parts.detail.font(Theme::Type::footnote).color(Theme::muted),
    });
    // Checked once, while the banner is built: without buttons it passes on an empty view, not a
    // row with nothing in it.
    const View buttons = parts.buttons.isEmpty() ? View() : row({parts.buttons}).spacing(Theme::Space::small);
    return bannerRow({parts.symbol, words.spacing(Theme::Space::nudge), buttons, parts.dismiss})
        .padding(Theme::Space::card, Theme::Space::control)
        .background(parts.fill, Theme::Radius::medium)
        .border(parts.outline);
}

View bannerButton(Phrase title, Action action)
{
    return actionButton(ButtonVariant::Secondary, label(std::move(title)).font(Theme::Type::small, Weight::Semibold))
        .onClick(std::move(action));
}

View dismissBanner(Workspace &app)
{
    // The same as the error banner's, which often stands above.
    return dismissButton().help(text("关闭提示", "Dismiss")).onClick([&app] { app.dismissRecordingSaveState(); });
}

View recordingTitle(Workspace &app)
{
    return label([&app] { return app.recordingSaveState.value().title; }).lineLimit(1);
}

// Has neither buttons nor a dismiss control, so it stays for as long as the upload phase lasts.
View uploadingBanner(Workspace &app)
{
    const Text percentage = [&app] { return u" · "_s + app.recordingSaveState.value().progress.percentText(); };
    return banner({
        .symbol = spinner(),
        .headline = label(text("正在自动保存为真实面试记录…", "Saving interview recording…")).color(Theme::ink),
        // Two labels, so that a long title is cut and the percentage is not.
        .detail = row({recordingTitle(app), label(percentage).fixedWidth()}).monospacedDigits(),
    });
}

View savedBanner(Workspace &app)
{
    const Phrase headline = text("已自动保存为面试记录，后台正在转写与整理问答复盘",
        "Saved as an interview recording; transcribing & summarizing in background");
    // The ID is read at the click, not when the banner is built, so it belongs to the recording
    // that is current then.
    const Action open = [&app] { app.openInterviewRecording(app.recordingSaveState.value().recordingID); };
    return banner({
        .symbol = icon("checkmark.circle.fill", Theme::Type::headline).color(Theme::success),
        .headline = label(headline).color(Theme::ink),
        .detail = recordingTitle(app),
        .buttons = bannerButton(text("查看面试记录", "View Record"), open),
        .dismiss = dismissBanner(app),
        .outline = Theme::success.opacity(0.35),
    });
}

View failedBanner(Workspace &app)
{
    const View waysOut = group({
        bannerButton(text("重试保存", "Retry"), [&app] { app.retrySaveRecording(); }),
        bannerButton(text("另存录音", "Export Audio"), [&app] { app.exportPendingRecording(); }),
    });
    // Retry and export appear only while a recording is still pending, as otherwise there would be
    // nothing for them to work on. The failure's message gets two lines, where a title gets one.
    return banner({
        .symbol = icon("exclamationmark.triangle.fill", Theme::Type::headline).color(Theme::danger),
        .headline = label(text("面试录音自动保存失败", "Failed to save interview recording")).color(Theme::danger),
        .detail = label([&app] { return app.recordingSaveState.value().message(); }).lineLimit(2),
        .buttons = when([&app] { return !app.pendingRecordings.value().isEmpty(); }, waysOut),
        .dismiss = dismissBanner(app),
        .fill = Theme::danger.opacity(0.08),
        .outline = Theme::danger.opacity(0.3),
    });
}

} // namespace

View recordingSaveBanner(Workspace &app)
{
    // Makes a live condition for one phase. The inner function copies `phase`, because the
    // parameter is gone once the outer call returns, but holds the workspace by reference.
    const auto isIn = [&app](Phase phase) -> Flag {
        return [&app, phase] { return app.recordingSaveState.value().phase == phase; };
    };
    // If none of the three phases holds, no banner is shown.
    return firstOf({
        {isIn(Phase::uploading), uploadingBanner(app)},
        {isIn(Phase::saved), savedBanner(app)},
        {isIn(Phase::failed), failedBanner(app)},
    });
}
