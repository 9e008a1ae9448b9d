#pragma once

#include "Core/Task.h"
#include "Domain/Chat.h"

#include <QProperty>

class DesktopAPI;

/// A user's chats, as the sidebar lists them.
class ConversationList {
public:
    explicit ConversationList(DesktopAPI &api) : m_api(api) {}

    QProperty<QList<Conversation>> items;
    /// Why the list could not be loaded the last time; empty once a load succeeds. The list stays as it was.
    QProperty<QString> error;

    /// Never fails: a failure goes to `error`.
    Task<> refresh();
    /// Lists nothing, as before the first load, and drops the reply of every load under way.
    void forget();

private:
    DesktopAPI &m_api;
    /// Grows at each `forget`, so that a reply that comes later is told from the loads that began since.
    quint64 m_generation = 0;
};
