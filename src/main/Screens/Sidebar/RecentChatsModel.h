#pragma once

#include "Domain/Chat.h"
#include "Platform/Settings.h"

class ConversationList;

/// Which of the user's conversations the sidebar lists. It asks the service for nothing.
class RecentChatsModel {
public:
    explicit RecentChatsModel(const ConversationList &source) : m_source(source) {}

    Setting<bool> recentChatsOpen{u"quorvanta.recentChatsOpen"_s, true};
    QProperty<bool> sidebarSearchOpen{false};
    QProperty<QString> sidebarSearch;

    /// The first few, or all that match the search.
    QList<Conversation> listed() const;
    /// Hiding the field also ends the search.
    void toggleSearch();

private:
    const ConversationList &m_source;
};
