#include "Screens/Sidebar/RecentChats.h"

#include "Design/Kit.h"
#include "Screens/Sidebar/RecentChatsModel.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View foldButton(Workspace &app, RecentChatsModel *model)
{
    const auto count = [&app] { return app.conversations.value().size(); };
    return row({
                   icon(either(model->recentChatsOpen, u"chevron.down"_s, u"chevron.right"_s)).font(9.5).width(12),
                   label(text("最近会话", "Recent Chats")).font(11),
                   when([=] { return count() > 0; },
                       label([=] { return QString::number(count()); })
                           .font(10, Weight::Regular)
                           .color(Theme::muted.opacity(0.8))),
               })
        .spacing(5)
        .weight(Weight::Semibold)
        .color(Theme::muted.onHover(Theme::ink))
        .height(20)
        .onClick([=] { model->recentChatsOpen = !model->recentChatsOpen; });
}

View searchButton(RecentChatsModel *model)
{
    return icon(either(model->sidebarSearchOpen, u"xmark"_s, u"magnifyingglass"_s), 11)
        .color(Theme::muted)
        .frame(20, 20)
        .background(Theme::clear.onHover(Theme::selectedNav), 6)
        .help(either(model->sidebarSearchOpen, text("关闭搜索", "Close Search"), text("搜索会话", "Search Chats")))
        .onClick([=] { model->toggleSearch(); });
}

View searchBox(RecentChatsModel *model)
{
    return textField(model->sidebarSearch, {.placeholder = text("搜索会话…", "Search chats…"), .plain = true})
        .autofocus()
        .font(12)
        .padding(8, 5)
        .background(Theme::surface, 7)
        .border(Theme::border)
        .padding(6, 2);
}

View conversationRow(Workspace &app, const Live<Conversation> &conversation)
{
    const Flag selected = [&app, conversation] {
        return app.section.value() == WorkspaceSection::chat && app.activeConversationID.value() == conversation->id;
    };
    return label([=] { return conversation->title.isEmpty() ? text("新会话", "New Chat")() : conversation->title; })
        .font(12.5, either(selected, Weight::Medium, Weight::Regular))
        .color(either(selected, Theme::accentInk, Theme::ink))
        .lineLimit(1)
        .fillWidth()
        .padding(10, 0)
        .height(30)
        // The fills of the section rows: on the light sidebar, `accentSoft` and `subtle` are its own colour.
        .background(either(selected, Theme::selectedNav, Theme::clear.onHover(Theme::selectedNav.opacity(0.55))), 7)
        .onClick([&app, conversation] { app.selectConversation(conversation->id); })
        .selected(selected);
}

View conversationList(Workspace &app, RecentChatsModel *model)
{
    return column({
                      when(model->sidebarSearchOpen, searchBox(model)),
                      forEach([=] { return model->listed(); },
                          [&app](const Live<Conversation> &each) { return conversationRow(app, each); }),
                      when([=] { return model->listed().isEmpty(); },
                          label(text("暂无历史会话", "No recent chats")).font(11.5).color(Theme::muted).padding(12, 4)),
                  })
        .spacing(4);
}

} // namespace

View recentChatsSection(Workspace &app)
{
    return [&app] {
        const auto owner = std::make_shared<RecentChatsModel>(app);
        RecentChatsModel *model = owner.get();
        const View header = row({foldButton(app, model), spacer(), when(model->recentChatsOpen, searchButton(model))})
                                .spacing(6)
                                .padding(10, 0, 6, 0);
        return column({header, conversationList(app, model).revealed(model->recentChatsOpen, Align::Top)})
            .spacing(4)
            .owning(owner);
    };
}
