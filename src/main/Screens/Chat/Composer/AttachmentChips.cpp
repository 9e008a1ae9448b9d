/*
 * Shows what the next turn will carry as capsules in one row. Each chip reads the chat's context
 * or attachments, and its button changes that state rather than the view, so a chip goes away when
 * its condition or list no longer includes it. The image chip lays out its own row for the
 * thumbnail; the others are put together by chip. The lambdas keep raw pointers into the model,
 * which has to outlive the row.
 */
#include "Screens/Chat/Composer/AttachmentChips.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

// Files beyond this number share one counting chip: with 6 files, the first 4 get chips of their
// own and the last chip reads +2.
constexpr qsizetype mostFileChips = 4;

View clearButton(Action remove, const Text &help)
{
    return icon("xmark.circle.fill", Theme::Type::caption)
        .color(Theme::muted.onHover(Theme::ink))
        .onClick(std::move(remove))
        .help(help);
}

View removeButton(const Text &what, Action remove)
{
    // The name is resolved inside the lambda, not when the chip is built, so a computed name is
    // read anew whenever the help text is evaluated.
    return clearButton(std::move(remove), [what] { return text("移除 %1", "Remove %1").arg(what())(); });
}

View removeAllFilesButton(ChatAttachments *attachments)
{
    return clearButton([=] { attachments->clearAttachedLocalFiles(); }, text("移除全部文件", "Remove all files"));
}

View titled(Text symbol, Text title)
{
    return row({icon(std::move(symbol), Theme::Type::caption),
                   label(std::move(title)).elideMiddle().widthUpTo(Theme::Size::attachmentTitle)})
        .spacing(Theme::Space::tight);
}

View chip(View content, View clear, Color fill = Theme::accentSoft)
{
    return row({std::move(content), std::move(clear)})
        .spacing(Theme::Space::tight)
        .padding(Theme::Space::control, Theme::Space::tight)
        .background(fill, capsule);
}

View plainChip(Text symbol, const Text &title, Action remove)
{
    return chip(titled(std::move(symbol), title), removeButton(title, std::move(remove)));
}

View previewChip(ChatContext *context, const RightArtifactTab &tab)
{
    // The button records the tab as dismissed and does not close it here. Its ID is copied into
    // the lambda, as the tab is a reference that need not outlive this call.
    return chip(titled(tab.symbol, text("正在查看：%1", "Viewing: %1").arg(tab.title)),
        clearButton([context, id = tab.id] { context->dismissedRightTabID = id; },
            text("本轮不关联右侧预览文件", "Exclude active preview from AI context")))
        .border(Theme::border);
}

View fileChip(ChatModel *chat, const DesktopContextFilePayload &file)
{
    // Both lambdas capture the file by value although it arrives as a reference, so they do not
    // depend on the list element staying where it was.
    return chip(titled("doc.text.fill", file.filename)
                    .onClick([=] { chat->app.openDocumentArtifact(chat->attachments.previewSourceOf(file)); })
                    .help(text("点击预览文档", "Click to preview")),
        removeButton(file.filename, [=] { chat->attachments.removeAttachedDesktopFile(file); }));
}

View moreFilesChip(ChatAttachments *attachments)
{
    const Text title = [=] {
        return text("+%1 份文件", "+%1 more").arg(attachments->attachedDesktopFiles.value().size() - mostFileChips)();
    };
    // The button clears the whole set of local files, not just those that the title counts.
    return chip(
        label(title).font(Theme::Type::footnote).color(Theme::muted), removeAllFilesButton(attachments), Theme::subtle);
}

View droppedFilesChip(ChatAttachments *attachments)
{
    const Text title = [=] {
        return text("已拖入 %1 份文件（可直接存资料库）", "%1 file(s) ready to store")
            .arg(attachments->attachedLocalURLs.value().size())();
    };
    return chip(row({icon("paperclip", Theme::Type::caption), label(title)}).spacing(Theme::Space::tight),
        removeAllFilesButton(attachments));
}

View localFileChips(ChatModel *chat)
{
    ChatAttachments *attachments = &chat->attachments;
    const auto withText = [=] { return attachments->attachedDesktopFiles.value(); };
    // With 1 to 4 files in attachedDesktopFiles there are file chips alone, and from 5 on the
    // counting chip joins them. When that list is empty but local files exist, a single chip
    // counts their URLs instead. Keying by relativePath keeps files of the same name in different
    // folders apart.
    return group({
        forEach([=] { return withText().mid(0, mostFileChips); },
            [=](const DesktopContextFilePayload &file) { return fileChip(chat, file); },
            &DesktopContextFilePayload::relativePath),
        when([=] { return withText().size() > mostFileChips; }, moreFilesChip(attachments)),
        when([=] { return withText().isEmpty() && attachments->hasLocalFiles(); }, droppedFilesChip(attachments)),
    });
}

View choiceChip(Bound<std::optional<QString>> title, QString symbol, QProperty<QString> *selectedID)
{
    // The chip depends on the title, not on the ID: without a title there is no chip, whatever the
    // ID holds. Taking it off writes an empty ID, which is how no choice is expressed.
    return whenSome(
        title, [=](const QString &words) { return plainChip(symbol, words, [=] { *selectedID = QString(); }); });
}

View imageChip(ChatAttachments *attachments, const PendingChatImage &pending)
{
    // The title is the same for each image, so the thumbnail has to tell them apart, and removal
    // passes the pending image itself.
    const Phrase title = text("图片", "Image");
    return row({
                   image(pending.preview, Scaling::Fill)
                       .frame(Theme::Size::attachmentThumbnail, Theme::Size::attachmentThumbnail)
                       .clipped(5),
                   label(title).weight(Weight::Regular),
                   removeButton(title, [=] { attachments->removeImage(pending); }),
               })
        .spacing(Theme::Space::snug)
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(Theme::subtle, capsule);
}

View resumeFileChip(ChatAttachments *attachments, const ChatResumeAttachment &resume)
{
    // At most one resume file is pending, so removal resets the optional and needs no key.
    return plainChip("doc.text.fill", resume.name, [=] {
        attachments->pendingResumeAttachment = std::nullopt;
    }).weight(Weight::Regular);
}

} // namespace

View attachmentChips(ChatModel *chat)
{
    ChatContext *context = &chat->context;
    ChatAttachments *attachments = &chat->attachments;
    return row(
        {
            whenSome([=] { return context->activeLinkedRightTab(); }, std::bind_front(previewChip, context)),
            localFileChips(chat),
            choiceChip([=] { return context->selectedJobLabel(); }, "briefcase.fill", &context->selectedJobID),
            choiceChip([=] { return context->selectedResumeLabel(); }, "doc.richtext.fill", &context->selectedResumeID),
            forEach(attachments->attachedImages, std::bind_front(imageChip, attachments)),
            whenSome(attachments->pendingResumeAttachment, std::bind_front(resumeFileChip, attachments)),
        })
        .spacing(Theme::Space::snug)
        .font(Theme::Type::small, Weight::Medium)
        .color(Theme::ink)
        .lineLimit(1);
}
