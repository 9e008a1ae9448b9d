#include "Session/Account/ConversationList.h"

#include "Core/Failure.h"
#include "Services/DesktopAPI/DesktopAPI.h"

Task<> ConversationList::refresh()
{
    const quint64 generation = m_generation;
    try {
        QList<Conversation> listed = co_await m_api.repository.conversations();
        if (generation != m_generation)
            co_return;
        items = std::move(listed);
        error = QString();
    } catch (const std::exception &failure) {
        if (generation == m_generation)
            error = messageOf(failure);
    }
}

void ConversationList::forget()
{
    ++m_generation;
    items = QList<Conversation>();
    error = QString();
}
