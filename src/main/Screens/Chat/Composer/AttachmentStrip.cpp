/*
 * Builds the part of the composer that shows the next turn's extras: scrolling chips, a warning
 * about images that the model refuses, and a row for storing local files. The whole strip hangs on
 * hasTurnExtras, and the two lower rows add conditions of their own. The store row changes from
 * offer to progress while the library is storing, and both sides use the same LibraryStore.
 */
#include "Screens/Chat/Composer/AttachmentStrip.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/Composer/AttachmentChips.h"

using namespace ui;

namespace {

View chipStrip(ChatModel *chat)
{
    // Images and the resume file come last, where a full strip would hide that they have arrived.
    const Scroller scroller;
    const Action showEnd = [scroller] { scroller.scrollToBottom(); };
    // The same scroller goes to the scroll view and to showEnd, which is what ties the two
    // together. Removing an image or the resume file is a change too and also scrolls to the end;
    // changes to the chips before them leave the position alone.
    return horizontalScroll(
        attachmentChips(chat).padding(Theme::Space::snug, 0), {.indicator = false, .scroller = scroller})
        .onChange(chat->attachments.attachedImages, showEnd)
        .onChange(chat->attachments.pendingResumeAttachment, showEnd);
}

View visionWarning()
{
    return row({
                   icon("exclamationmark.triangle.fill", Theme::Type::caption),
                   label(text("当前模型不支持图片输入，请移除图片或切换至视觉模型 / Auto。",
                       "Selected model does not support images. Remove images or switch to a vision model / Auto.")),
               })
        .spacing(Theme::Space::snug)
        .color(Theme::warning);
}

View storeProgress(const LibraryStore *store)
{
    // The first call yields the phrase and the second its words. Until the store has set a message
    // these are empty, and the general text keeps the spinner from standing alone.
    const Text status = [=] {
        const QString message = store->storeStatusMessage.value()();
        return message.isEmpty() ? text("正在存入资料库…", "Storing to Library…")() : message;
    };
    return row({spinner(Theme::Size::inlineSpinner), label(status).lineLimit(1)})
        .spacing(Theme::Space::small)
        .color(Theme::muted);
}

View storeButton(Text symbol, Text title)
{
    return row({icon(std::move(symbol), Theme::Type::tiny), label(std::move(title)).weight(Weight::Medium)})
        .spacing(Theme::Space::tight)
        .fixedWidth();
}

View storeOffer(ChatModel *chat, const Flag &compact)
{
    const View hint = label(text("可直接发送提问，或一键存入资料库：", "Send to ask AI, or store directly:"));
    const View save = storeButton("tray.and.arrow.down", text("存入资料库", "Save to Library"))
                          .color(Theme::ink)
                          .padding(Theme::Space::small, Theme::Space::tight)
                          .background(Theme::subtle.onHover(Theme::selectedNav), capsule)
                          .onClick([=] { chat->library.storeAttachedFilesDirectly(); });
    const View organize = storeButton("sparkles", text("AI 整理入库", "AI Organize"))
                              .color(Theme::primaryButtonInk)
                              .padding(Theme::Space::control, Theme::Space::tight)
                              .background(Theme::accentButton.onHover(Theme::accentButton.opacity(0.85)), capsule)
                              .onClick([=] { chat->library.organizeAttachedFilesToLibrary(); });
    // Saving is offered for local files of either kind, but organizing needs entries in
    // attachedDesktopFiles, so files known only by their URLs get the first button alone. The row
    // is disabled as a whole, which stops both actions while an answer streams or attachments
    // upload.
    return row({
                   when(isNot(compact), hint.color(Theme::muted).lineLimit(1)),
                   save,
                   when([=] { return !chat->attachments.attachedDesktopFiles.value().isEmpty(); }, organize),
               })
        .spacing(Theme::Space::small)
        .disabled([=] { return chat->isComposerBusy(); });
}

} // namespace

View attachmentStrip(ChatModel *chat, const Flag &compact)
{
    // Of one height, so that the composer stays still when storing begins.
    const View storeRow =
        row({when(chat->library.storingToLibrary, storeProgress(&chat->library), storeOffer(chat, compact))});
    // The lower rows are independent: a refused image brings the warning, a local file brings the
    // store row, and both can stand together.
    return when([=] { return chat->hasTurnExtras(); },
        column({
                   chipStrip(chat),
                   when([=] { return chat->hasRefusedImages(); }, visionWarning().padding(Theme::Space::snug, 0)),
                   when([=] { return chat->attachments.hasLocalFiles(); },
                       storeRow.height(Theme::Size::attachmentStatus).padding(Theme::Space::snug, 0)),
               })
            .spacing(Theme::Space::snug)
            .font(Theme::Type::footnote));
}
