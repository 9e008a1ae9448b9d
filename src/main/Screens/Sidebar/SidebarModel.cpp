/*
 * Answers what the sidebar shows from the workspace and the user's own data, keeping only the
 * search and folding state itself. The account and list methods read through `user`, so the model
 * is for a signed-in user.
 */
#include "Screens/Sidebar/SidebarModel.h"

#include "Core/TextRules.h"
#include "Session/Workspace.h"

namespace {

constexpr qsizetype listedWithoutSearch = 8;

} // namespace

bool SidebarModel::isSelected(WorkspaceSection section) const
{
    // With conversation "a" open in Chat this is false for Chat and `isOpen("a")` is true; in
    // Settings with "a" still active, Settings is marked and "a" is not.
    return app.section.value() == section && (section != WorkspaceSection::chat || !app.activeConversationID.value());
}

bool SidebarModel::isOpen(const QString &conversationID) const
{
    return app.section.value() == WorkspaceSection::chat && app.activeConversationID.value() == conversationID;
}

QString SidebarModel::accountLabel() const
{
    return user->account.value().displayLabel();
}

QList<Conversation> SidebarModel::listed() const
{
    QList<Conversation> conversations = user->conversations.items;
    const QString query = trimmed(sidebarSearch.value()).toLower();
    if (query.isEmpty())
        return conversations.mid(0, listedWithoutSearch);
    // Matches anywhere in the title, ignoring case, and without the limit of eight.
    conversations.removeIf([&](const Conversation &each) { return !each.title.toLower().contains(query); });
    return conversations;
}

void SidebarModel::toggleSearch()
{
    sidebarSearchOpen = !sidebarSearchOpen;
    if (!sidebarSearchOpen)
        sidebarSearch = QString();
}

void SidebarModel::retryConversations()
{
    user->conversations.startRefresh();
}
