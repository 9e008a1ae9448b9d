/*
 * Picks the rows to list from the source's conversations, working on a copy that can be filtered
 * without touching the source, and clears the search text when the field closes.
 */
#include "Screens/Sidebar/RecentChatsModel.h"

#include "Core/TextRules.h"
#include "Session/Account/ConversationList.h"

namespace {

constexpr qsizetype listedWithoutSearch = 8;

} // namespace

QList<Conversation> RecentChatsModel::listed() const
{
    QList<Conversation> conversations = m_source.conversations;
    const QString query = trimmed(sidebarSearch.value()).toLower();
    // Without a query `mid` gives at most eight: three conversations give three.
    if (query.isEmpty())
        return conversations.mid(0, listedWithoutSearch);
    conversations.removeIf([&](const Conversation &each) { return !each.title.toLower().contains(query); });
    return conversations;
}

void RecentChatsModel::toggleSearch()
{
    sidebarSearchOpen = !sidebarSearchOpen;
    if (!sidebarSearchOpen)
        sidebarSearch = QString();
}
