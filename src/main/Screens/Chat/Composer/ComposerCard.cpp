/*
 * Builds the message box from three rows: the attachment strip, the text entry and a bar of
 * buttons. The views hold no chat data of their own; they read the properties of ChatModel and
 * call its turns, intake and images, so the model has to outlive them. Flags and lambdas are
 * passed instead of plain values wherever a view has to follow a change, such as streaming,
 * uploading or the growing draft. The card measures its own width and shares the result with the
 * rows as the compact state.
 */
#include "Screens/Chat/Composer/ComposerCard.h"

#include "Core/FileNames.h"
#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/Composer/AttachmentStrip.h"
#include "Screens/Chat/Composer/Models/PlexoraModelPickerButton.h"
#include "Screens/Chat/Composer/PlusMenu.h"
#include "Screens/Chat/Composer/SkillButton.h"

using namespace ui;

namespace {

// The bounds of the text entry's height, in the same unit as the theme's line height. least must
// not exceed most, as std::clamp requires.
struct HeightLimits {
    int least, most;
};

/// Keeps a little ahead of the text, so that there is always room in sight to go on writing.
int entryHeight(const QString &draft, HeightLimits limits)
{
    // The line length is an estimate, as no text is measured here.
    constexpr int charactersPerLine = 54, lineHeight = Theme::Size::composerLine, margins = Theme::Space::card;
    // Keeps the count cheap for a very long draft. The part kept already fills one line more than
    // fits into limits.most, so the clamp gives the same height as the whole draft would.
    const QString counted = firstCharacters(draft, limits.most / lineHeight * charactersPerLine);
    // Counts the full lines in the whole text, not for each paragraph: 120 characters with one
    // line break give 1 + 1 + 120 / 54 = 4 lines. An empty draft counts as one.
    const auto lines = 1 + counted.count(u'\n') + characterCount(counted) / charactersPerLine;
    return std::clamp(int(lines) * lineHeight + margins, limits.least, limits.most);
}

// The least height is a function of the draft, so the entry grows while the user types until it
// meets the fixed greatest height. Typing is disabled while an answer streams.
View textEntry(ChatModel *chat, HeightLimits limits)
{
    const ComposerOptions options{
        .placeholder = DesktopL10n::text(u"chat.placeholder"_s,
            text("问问 AI 求职助手，或直接拖入桌面文件…", "Ask your AI career coach, or drop files here…")),
        .fontSize = Theme::Type::composer,
        .minHeight = [=] { return entryHeight(chat->draft, limits); },
        .maxHeight = limits.most,
        .isDisabled = chat->turns.streaming,
        .onSubmit = [=] { chat->turns.send(); },
        .onPasteImage = [=](const QImage &image) { chat->images.handlePastedImage(image); },
        .onPasteFileURLs = [=](const QList<QUrl> &files) { chat->intake.handleDroppedURLs(localPaths(files)); },
    };
    // Whoever attaches something writes about it next, and the "+" button, which may have had the focus, is disabled.
    const State<bool> focused;
    const auto focusWhileAttaching = [=] {
        // Acts only when uploading begins; its end leaves the focus where it is.
        if (chat->attachments.uploading.value())
            focused.set(true);
    };
    return composer(chat->draft, options)
        .padding(Theme::Space::tight, Theme::Space::nudge, Theme::Space::tight, 0)
        .autofocus()
        .focused(focused)
        .onChange(chat->attachments.uploading, focusWhileAttaching);
}

View plusButton(ChatModel *chat)
{
    return [=] {
        // Copies of a State share one value, so the click handler, the colours, the popover and
        // the callback that closes the menu all see the same flag.
        const State<bool> open;
        return glyph("plus", Theme::Type::title3)
            .color(either(open, Theme::accent, Theme::muted))
            .frame(Theme::Size::fieldButton, Theme::Size::fieldButton)
            .background(either(open, Theme::subtle, Theme::clear.onHover(Theme::subtle)), Theme::Radius::control)
            .help(text("添加附件、技能与数据源", "Add attachments, skills & context"))
            .onClick([open] { open.toggle(); })
            .disabled([=] { return chat->isComposerBusy(); })
            .popover(open, composerPlusPopoverView(chat, [open] { open.set(false); }), Placement::AboveLeading);
    };
}

// Takes the same frame as the send and stop buttons, so the bar does not shift when they replace
// each other.
View uploadProgress()
{
    return spinner()
        .color(Theme::muted)
        .accessibleName(text("正在添加附件", "Attaching"))
        .frame(Theme::Size::sendButton, Theme::Size::sendButton);
}

View stopButton(ChatModel *chat)
{
    // The first frame sizes the square mark, the second centres it in a button of the usual size.
    return rectangle(Theme::ink, Theme::Radius::hairline)
        .frame(Theme::Size::chatStopMark, Theme::Size::chatStopMark)
        .frame(Theme::Size::sendButton, Theme::Size::sendButton)
        .background(Theme::surface, capsule)
        .border(Theme::border)
        .help(text("停止生成", "Stop"))
        .onClick([=] { chat->turns.stopStreaming(); });
}

View sendButton(ChatModel *chat)
{
    // One flag drives the colours, the opacity and whether the button can be clicked, so its look
    // and its behaviour cannot drift apart.
    const Flag canSend = [=] { return chat->turns.canSend(); };
    return icon("arrow.up")
        .font(Theme::Type::headline, Weight::Bold)
        .color(either(canSend, Theme::primaryButtonInk, Theme::muted.opacity(0.7)))
        .frame(Theme::Size::sendButton, Theme::Size::sendButton)
        .background(either(canSend, Theme::accentButton, Theme::subtle), capsule)
        .help(text("发送", "Send"))
        .onClick([=] { chat->turns.send(); })
        .enabled(canSend)
        .opacity(either(canSend, 1.0, 0.85));
}

View bottomBar(ChatModel *chat, const Flag &compact)
{
    const Flag streaming = chat->turns.streaming;
    // The last place shows a single view, and the order decides which: the spinner while
    // uploading, otherwise the stop button while streaming, otherwise the send button. The model
    // picker follows canChangeModel() rather than the streaming flag.
    return row(
        {
            plusButton(chat),
            skillButton(&chat->context, compact).disabled(streaming),
            spacer(Theme::Space::tight),
            plexoraModelPickerButton(
                &chat->modelPicker, [=] { return !chat->canChangeModel(); }, compact),
            firstOf({{chat->attachments.uploading, uploadProgress()}, {streaming, stopButton(chat)}}, sendButton(chat)),
        })
        .spacing(Theme::Space::snug);
}

} // namespace

View composerCard(ChatModel *chat, bool welcome)
{
    const HeightLimits limits = welcome ? HeightLimits{68, 168} : HeightLimits{36, 136};
    // Declared here because the card's onSize handler writes it, while the strip and the bar read
    // it. It is false until the first size arrives.
    const State<bool> compact;
    return column({attachmentStrip(chat, compact), textEntry(chat, limits), bottomBar(chat, compact)})
        .spacing(Theme::Space::small)
        .padding(Theme::Space::card, Theme::Space::medium)
        .background(Theme::surface, Theme::Radius::floating)
        .border(
            either(chat->isDropTargeted, Theme::borderStrong, Theme::border), either(chat->isDropTargeted, 1.5, 1.0))
        .shadow(Theme::cardShadow, 14, 4)
        .onSize([compact](QSize size) { compact.set(size.width() < Theme::Size::composerWords); })
        .shortcut(QKeySequence::Paste, [=] { chat->intake.pasteClipboardImageIfPresent(); });
}
