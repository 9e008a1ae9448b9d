/*
 * Puts text on the clipboard and marks its item as copied for two seconds.
 */
#include "Screens/Shared/ConfirmedCopy.h"

#include "Core/Clock.h"
#include "Platform/Clipboard.h"

namespace {

constexpr Duration confirmationTime = 2s;

} // namespace

void ConfirmedCopy::copy(const QString &itemID, const QString &text)
{
    copyToClipboard(text);
    m_confirmation.start(confirm(itemID));
}

// The ID is taken by value, as the coroutine outlives copy's reference.
Task<> ConfirmedCopy::confirm(QString itemID)
{
    m_copiedID = itemID;
    co_await sleepFor(confirmationTime);
    m_copiedID = std::nullopt;
}
