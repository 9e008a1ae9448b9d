/*
 * Builds the bar from small views that read the model through lambdas and properties. The title
 * appears once the conversation is no longer fresh, and the pencil beside it opens the rename
 * popover. The popover's draft, its visibility and its failure live in ConversationRename, so the
 * views around it hold no state themselves.
 */
#include "Screens/Chat/ChatToolbar.h"

#include "Design/Kit.h"
#include "Screens/Chat/ChatModel.h"
#include "Screens/Shared/SidebarButton.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View renameConversationPopover(ConversationRename *rename)
{
    // Shared by the field's onSubmit and the Save button, so that both ways of confirming run the
    // same rename.
    const Action submit = [=] { rename->submitRenameConversation(); };
    const FieldOptions options{
        .placeholder = text("输入会话标题", "Enter conversation title"), .plain = true, .onSubmit = submit};
    const View field = textField(rename->renameDraft, options)
                           .font(Theme::Type::body, Weight::Regular)
                           .autofocus()
                           .padding(Theme::Space::control, Theme::Space::small)
                           .background(Theme::subtle, Theme::Radius::control)
                           .border(Theme::border);
    const View buttons = row({
        spacer(Theme::Space::tight),
        secondaryButton(text("取消", "Cancel")).onClick([=] { rename->showRenamePopover = false; }),
        primaryButton(text("保存", "Save")).onClick(submit).enabled([=] { return rename->canSubmit(); }),
    });
    const View heading =
        label(text("重命名会话", "Rename Conversation")).font(Theme::Type::body, Weight::Semibold).role(Role::Heading);
    // The same property feeds a row in chatBanners, so a failure can still be read on the page
    // once the popover has closed.
    const View failure = noticeLine(rename->failure, Theme::Type::small);
    return column({heading, field, failure, buttons.spacing(Theme::Space::small)})
        .spacing(Theme::Space::control)
        .color(Theme::ink)
        .padding(Theme::Space::card)
        .width(Theme::Size::smallPanel);
}

View renameButton(ConversationRename *rename)
{
    // The popover's flag also holds the pencil's hover fill in place while the popover is open. A
    // click goes through open() instead of raising that flag here.
    return icon("pencil")
        .font(Theme::Type::footnote, Weight::Medium)
        .color(Theme::muted)
        .frame(Theme::Size::inlineIconButton, Theme::Size::inlineIconButton)
        .background(
            either(rename->showRenamePopover, Theme::subtle, Theme::clear.onHover(Theme::subtle)), Theme::Radius::small)
        .help(text("重命名会话", "Rename Chat"))
        .onClick([=] { rename->open(); })
        .popover(rename->showRenamePopover, renameConversationPopover(rename));
}

View titleGroup(ChatModel *chat)
{
    const View title = label([=] { return chat->conversation.currentTitle(); })
                           .font(Theme::Type::headline, Weight::Medium)
                           .color(Theme::ink)
                           .lineLimit(1)
                           .role(Role::Heading);
    // The title needs a conversation that is not fresh, but the pencil also waits until the
    // workspace has an active ID.
    const Flag isStored = [=] { return chat->app.activeConversationID.value().has_value(); };
    return row({title, when(isStored, renameButton(&chat->rename))}).spacing(Theme::Space::snug);
}

View openPanelButton(Workspace &app)
{
    // The lambda keeps a reference to the workspace, which therefore has to outlive this button.
    return quietIconButton("sidebar.right", text("打开右侧文件预览", "Open File Preview Panel")).onClick([&app] {
        app.toggleRightPanel();
    });
}

} // namespace

View minimalToolbar(ChatModel *chat)
{
    Workspace &app = chat->app;
    const Flag hasTitle = [=] { return !chat->conversation.isFresh(); };
    // The button for the right panel is present only while that panel is closed, so the toggle
    // behind it works as opening.
    return row({
                   showSidebarButton(sidebarButton(app)),
                   when(hasTitle, titleGroup(chat)),
                   spacer(),
                   when(isNot(app.rightPanelOpen), openPanelButton(app)),
               })
        .spacing(Theme::Space::control)
        .padding(Theme::Space::pane, 0)
        .height(Theme::Size::panelBar);
}
