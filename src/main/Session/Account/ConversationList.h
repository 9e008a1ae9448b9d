#pragma once

#include "Core/PagedList.h"
#include "Domain/Chat.h"
#include "Services/DesktopAPI/DesktopAPI.h"

#include <QProperty>

/// A user's chats (`UserScope::conversations`), as the sidebar lists them and the chat names the open one.
class ConversationList {
public:
    explicit ConversationList(DesktopAPI &api) : m_api(api) {}

    /// One load at a time: each supersedes the one under way, whose reply is dropped. A new chat and a rename patch
    /// `list.store` through `created` and `renamed`, and outrank the reply of a reload that left before them.
    PagedList<Conversation> list{[this](std::monostate, qint64) { return unpaged(m_api.repository.conversations()); }};
    const QProperty<QList<Conversation>> &items = list.items();
    /// Why the list could not be loaded the last time; empty once another load begins. The list stays as it was.
    const QProperty<Phrase> &error = list.error;
    /// A load is on its way, whoever started it: until it ends, an empty list says nothing of what the user has.
    const QProperty<bool> &loading = list.loading;

    /// Loads the list again, and returns once the newest load has ended, whoever started it. Never fails: a failure
    /// goes to `error`.
    Task<> refresh();
    /// The same, for callers that do not wait.
    void startRefresh();

    /// A chat made by the user, listed first.
    void created(const Conversation &conversation);
    /// The title that the service stored for a chat, where the chat stands.
    void renamed(const QString &id, const QString &title);

    /// Lists nothing, as before the first load, and drops the load under way.
    void forget();

private:
    DesktopAPI &m_api;
};
