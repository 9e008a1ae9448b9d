/*
 * Passes each call on to the paged list, whose store takes local edits, while `reset` begins a
 * reload and `firstPage` waits for it.
 */
#include "Session/Account/ConversationList.h"

Task<> ConversationList::refresh()
{
    list.reset();
    co_await list.firstPage();
}

void ConversationList::startRefresh()
{
    list.reset();
}

void ConversationList::created(const Conversation &conversation)
{
    list.store.insert(conversation, ListEnd::first);
}

void ConversationList::renamed(const QString &id, const QString &title)
{
    list.store.patch(id, [&](Conversation &conversation) { conversation.title = title; });
}

void ConversationList::forget()
{
    list.clear();
}
