#include "Session/Account/ConversationList.h"

#include "Core/Failure.h"
#include "Services/DesktopAPI/DesktopAPI.h"

Task<> ConversationList::refresh()
{
    try {
        items = co_await m_api.repository.conversations();
        error = QString();
    } catch (const std::exception &failure) {
        error = messageOf(failure);
    }
}

void ConversationList::forget()
{
    items = QList<Conversation>();
    error = QString();
}
