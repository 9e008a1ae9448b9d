#pragma once

#include "Domain/Chat.h"
#include "Platform/Settings.h"
#include "Screens/Shared/ScreenModel.h"
#include "Session/Navigation/Sections.h"

/// Which of the user's conversations the sidebar lists, and which row it marks. It asks the service for the list only
/// when the user retries a load that failed.
class SidebarModel : public ScreenModel {
public:
    using ScreenModel::ScreenModel;

    Setting<bool> recentChatsOpen{u"quorvanta.recentChatsOpen"_s, true};
    QProperty<bool> sidebarSearchOpen{false};
    QProperty<QString> sidebarSearch;

    /// While a conversation is open, its row among the recent chats is marked instead of "New Chat".
    bool isSelected(WorkspaceSection section) const;
    bool isOpen(const QString &conversationID) const;
    QString accountLabel() const;

    /// The first few, or all that match the search.
    QList<Conversation> listed() const;
    /// Hiding the field also ends the search.
    void toggleSearch();
    /// Loads the conversations again after a failure.
    void retryConversations();
};
