/*
 * Parses text strictly and follows it only if it passes: `openWebAddress` drops whatever
 * `webAddress` turns down.
 */
#include "Screens/Shared/WebLinks.h"

#include "Design/Links.h"

std::optional<QUrl> webAddress(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl address(text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // "https:/page" has a fitting scheme but no host, so it is refused.
    if (!address.isValid() || (scheme != u"http" && scheme != u"https") || address.host().isEmpty())
        return std::nullopt;
    return address;
}

void openWebAddress(const QString &text)
{
    if (const std::optional<QUrl> address = webAddress(text))
        followLink(*address);
}
