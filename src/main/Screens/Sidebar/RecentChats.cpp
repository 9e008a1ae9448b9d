/*
 * Builds the foldable list of conversations from small view functions that share one model. The
 * header toggles `recentChatsOpen` and, through `toggleSearch`, the search field; the field edits
 * `sidebarSearch`, which `listed` reads to decide the rows. Conditions are passed as functions of
 * the model, so they are worked out anew rather than fixed when the views are built. The spinner,
 * the failure note and the empty note stand beside the rows, not in place of them.
 */
#include "Screens/Sidebar/RecentChats.h"

#include "Design/Kit.h"
#include "Screens/Shared/FailedLoad.h"
#include "Screens/Sidebar/RowFill.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View foldButton(SidebarModel *model)
{
    // Counts all loaded conversations, not the listed ones: with 20 loaded and no search the
    // heading says 20 while eight rows show.
    const auto count = [=] { return model->user->conversations.items.value().size(); };
    const View number = label([=] { return QString::number(count()); }).font(Theme::Type::tiny, Weight::Regular);
    const View content = row({
        icon(either(model->recentChatsOpen, u"chevron.down"_s, u"chevron.right"_s))
            .font(Theme::Type::micro)
            .width(Theme::Size::disclosure),
        label(text("最近会话", "Recent Chats")).font(Theme::Type::caption),
        when([=] { return count() > 0; }, number.color(Theme::muted.opacity(0.8))),
    });
    return content.spacing(Theme::Space::tight)
        .weight(Weight::Semibold)
        .color(Theme::muted.onHover(Theme::ink))
        .height(Theme::Size::sidebarHeading)
        .onClick([=] { model->recentChatsOpen = !model->recentChatsOpen; });
}

// One button opens and closes the search; closing goes through `toggleSearch`, which also clears
// the text, so no hidden query keeps filtering the rows.
View searchButton(SidebarModel *model)
{
    return icon(either(model->sidebarSearchOpen, u"xmark"_s, u"magnifyingglass"_s), Theme::Type::caption)
        .color(Theme::muted)
        .frame(Theme::Size::tinyIconButton, Theme::Size::tinyIconButton)
        .background(Theme::clear.onHover(Theme::selectedNav), Theme::Radius::small)
        .help(either(model->sidebarSearchOpen, text("关闭搜索", "Close Search"), text("搜索会话", "Search Chats")))
        .onClick([=] { model->toggleSearch(); });
}

View searchBox(SidebarModel *model)
{
    return textField(model->sidebarSearch, {.placeholder = text("搜索会话…", "Search chats…"), .plain = true})
        .autofocus()
        .font(Theme::Type::small)
        .padding(Theme::Space::small, Theme::Space::snug)
        .background(Theme::surface, Theme::Radius::control)
        .border(Theme::border)
        .padding(Theme::Space::snug, Theme::Space::nudge);
}

// Title and id are read through `conversation` inside the lambdas, at the time they are needed,
// not copied when the row is built.
View conversationRow(SidebarModel *model, const Live<Conversation> &conversation)
{
    const Flag selected = [=] { return model->isOpen(conversation->id); };
    return label([=] { return conversation->title.isEmpty() ? text("新会话", "New Chat")() : conversation->title; })
        .font(Theme::Type::callout, either(selected, Weight::Medium, Weight::Regular))
        .color(either(selected, Theme::accentInk, Theme::ink))
        .lineLimit(1)
        .fillWidth()
        .padding(Theme::Space::control, 0)
        .height(Theme::Size::compactRow)
        .background(rowFill(selected), Theme::Radius::control)
        .onClick([=] { model->app.selectConversation(conversation->id); })
        .selected(selected);
}

View conversationList(SidebarModel *model)
{
    const auto listed = [=] { return model->listed(); };
    const View none = label(text("暂无历史会话", "No recent chats"))
                          .font(Theme::Type::footnote)
                          .color(Theme::muted)
                          .padding(Theme::Space::medium, Theme::Space::tight);
    const auto conversations = [=]() -> const ConversationList & { return model->user->conversations; };
    // Neither a list on its way (a Retry clears the failure as it asks again) nor one that could not be loaded is an
    // empty one. A list that loads again while a search matches none of it still has nothing to list.
    const Flag waiting = [=] { return conversations().list.waitsForFirstPage(); };
    // All three conditions must hold. A search for "tax" that matches none of ten loaded titles
    // shows the note; with an error set, the same empty result does not.
    const Flag showsNone = [=] { return listed().isEmpty() && !waiting() && conversations().error.value().isEmpty(); };
    return column({
        when(model->sidebarSearchOpen, searchBox(model)),
        failedLoadNote(model->user->conversations.error, [=] { model->retryConversations(); }),
        forEach(listed, [=](const Live<Conversation> &each) { return conversationRow(model, each); }),
        when(waiting, spinner(Theme::Size::inlineSpinner).padding(Theme::Space::medium, Theme::Space::tight)),
        when(showsNone, none),
    });
}

} // namespace

// Folding hides the search button, but `sidebarSearchOpen` and the query stay as they are, so
// unfolding brings back the same search.
View recentChatsSection(SidebarModel *model)
{
    const View header = row({foldButton(model), spacer(), when(model->recentChatsOpen, searchButton(model))});
    const View content = column({
        header.spacing(Theme::Space::snug).padding(Theme::Space::control, 0, Theme::Space::snug, 0),
        conversationList(model).spacing(Theme::Space::tight).revealed(model->recentChatsOpen, Align::Top),
    });
    return content.spacing(Theme::Space::tight);
}
