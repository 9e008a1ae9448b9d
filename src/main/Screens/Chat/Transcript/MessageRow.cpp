/*
 * Lays out one transcript message, as a user row or an answer row. The parts receive a live
 * message and read it inside flags and bindings, so text, images and tools that arrive during
 * streaming show up without the row being built again. State that outlasts a row, such as opened
 * tool lists, copy confirmation and the running turn, is read from ChatModel. The lambdas capture
 * that pointer as it is, so the ChatModel must outlive the rows.
 */
#include "Screens/Chat/Transcript/MessageRow.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/Transcript/ImageRows.h"
#include "Screens/Chat/Transcript/ToolSection.h"
#include "Screens/Shared/MessageBubble.h"

using namespace ui;

namespace {

using Message = Live<DesktopChatMessage>;

Flag hasText(Message message)
{
    return notEmpty(message[&DesktopChatMessage::content]);
}

Flag hasRemoteImages(Message message)
{
    // Reads the message inside the lambda, so the flag follows images that are added later;
    // testing the list outside would fix the answer at build time.
    return [=] { return !message->imageUrls.isEmpty(); };
}

View remoteImages(ChatModel *chat, Message message, int size)
{
    return remoteImagesRow(chat->remoteImages, message[&DesktopChatMessage::imageUrls], size);
}

View rowAction(const Text &symbol, const Text &title, QMargins padding)
{
    return iconLabel(symbol, title, Theme::Space::tight)
        .color(Theme::muted)
        .padding(padding)
        .background(Theme::clear, Theme::Radius::small);
}

View copyButton(ChatModel *chat, Message message, QMargins padding)
{
    // The confirmation is tied to the message id, so copying one message does not put the
    // checkmark on the others.
    const Flag copied = [=] { return chat->messageActions.clipboard.isConfirmedFor(message->id); };
    // The click handler calls message() only when clicked, so it copies the content as it is then
    // and not as it was when the button was built.
    return rowAction(either(copied, u"checkmark"_s, u"doc.on.doc"_s),
        either(copied, text("已复制", "Copied"), text("复制", "Copy")), padding)
        .onClick([=] { chat->messageActions.copyMessage(message()); });
}

// The user's side

View resumeChip(const ChatResumeAttachment &resume)
{
    // The pill appears only when the attachment carries a resumeId. The name is elided in the
    // middle, which keeps the file extension readable.
    return row({
                   icon("doc.text.fill").color(Theme::muted),
                   label(resume.name).font(Theme::Type::small, Weight::Medium).elideMiddle(),
                   resume.resumeId ? statusPill(text("已存简历", "Saved"), "completed") : View(),
               })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(Theme::surface, Theme::Radius::medium)
        .border(Theme::border);
}

View userImages(ChatModel *chat, Message message)
{
    // The order is a preference: local previews need no download, remote images come next, and the
    // plain label is left for a message that is known to have a photo but has no picture to show.
    // Only the first match appears, so a photo present both locally and remotely is not shown
    // twice.
    return firstOf({
        {[=] { return !message->localPreviews.isEmpty(); },
            localImagesRow(message[&DesktopChatMessage::localPreviews], Theme::Size::userImage)},
        {hasRemoteImages(message), remoteImages(chat, message, Theme::Size::userImage)},
        {message[&DesktopChatMessage::hasPhoto],
            iconLabel("photo", text("已附加图片", "Image attached")).font(Theme::Type::footnote).color(Theme::muted)},
    });
}

View userRow(ChatModel *chat, Message message)
{
    // Bubble and copy button share one condition, so a message with only images or a resume has
    // neither an empty bubble nor a button that copies nothing.
    return column({
                      whenSome(message[&DesktopChatMessage::resumeAttachment], resumeChip),
                      userImages(chat, message),
                      when(hasText(message),
                          group({messageBubble(message[&DesktopChatMessage::content]),
                              copyButton(chat, message,
                                  {Theme::Space::snug, Theme::Space::nudge, Theme::Space::snug, Theme::Space::nudge})
                                  .font(Theme::Type::caption)})),
                  })
        .spacing(Theme::Space::snug)
        .align(Align::Trailing)
        .fillWidth(Align::Trailing)
        .padding(Theme::Size::messageBubbleInset, 0, 0, 0);
}

// The assistant's side

View waitingIndicator()
{
    return row({spinner(), label(text("正在准备回复…", "Thinking…")).font(Theme::Type::emphasis)})
        .spacing(Theme::Space::small)
        .color(Theme::muted);
}

View answerActions(ChatModel *chat, Message message)
{
    constexpr QMargins padding(
        Theme::Space::answerAction, Theme::Space::tight, Theme::Space::answerAction, Theme::Space::tight);
    const Flag offersRegenerate = [=] { return chat->turns.offersRegenerate(message->id); };
    // Regenerating stays visible but disabled while a turn streams. The handler passes no id
    // because it acts on the latest answer; offersRegenerate decides for which message the button
    // is there.
    const View regenerate = rowAction("arrow.clockwise", text("重新生成", "Regenerate"), padding)
                                .onClick([=] { chat->turns.regenerateLatestAssistant(); })
                                .disabled(chat->turns.streaming);
    return row({when(hasText(message), copyButton(chat, message, padding)), when(offersRegenerate, regenerate)})
        .spacing(Theme::Space::snug)
        .font(Theme::Type::footnote)
        .padding(0, Theme::Space::nudge, 0, 0);
}

View answerRow(ChatModel *chat, Message message)
{
    const Flag isStreaming = [=] { return chat->turns.streamingAnswerID.value() == message->id; };
    // Text needs no test here, since the firstOf below prefers it to the indicator. An image that
    // arrives before any text also ends the waiting.
    const Flag isWaiting = [=] { return isStreaming() && message->imageUrls.isEmpty(); };
    // An interrupted answer without text still gets the action row. It has nothing to copy then,
    // so regenerating is the one action that can appear.
    const Flag hasActions = [=] { return !isStreaming() && (!message->content.isEmpty() || message->interrupted); };
    return column(
        {
            when([=] { return !message->tools.isEmpty(); }, toolSection(&chat->messageActions, message)),
            firstOf({
                {hasText(message), markdown(message[&DesktopChatMessage::content], Theme::Type::answer)},
                {isWaiting, waitingIndicator()},
            }),
            when(hasRemoteImages(message), remoteImages(chat, message, Theme::Size::answerImage)),
            when(message[&DesktopChatMessage::interrupted],
                label(text("生成已中断", "Response interrupted")).font(Theme::Type::footnote).color(Theme::muted)),
            when(hasActions, answerActions(chat, message)),
        })
        .spacing(Theme::Space::control)
        .fillWidth();
}

} // namespace

View messageRow(ChatModel *chat, Message message)
{
    // The side is chosen when the row is built and not by a flag, which relies on a message
    // keeping its sender.
    return message->isFromUser() ? userRow(chat, message) : answerRow(chat, message);
}
