/*
 * Builds the address that the browser opens for a sign-in.
 */
#include "Services/DesktopAPI/BrowserHandoff.h"

#include "Core/TextRules.h"
#include "Platform/Configuration.h"

QString rawValue(SocialProvider provider)
{
    return provider == SocialProvider::google ? u"google"_s : u"apple"_s;
}

QUrl connectURL(SocialProvider provider, const QString &handoff)
{
    QUrl url = configuration().webURL;
    url.setPath(u"/login/connect"_s);
    // Both values go into one arg call, so an encoded "%2F" in the hand-off is not mistaken for
    // the placeholder %2.
    url.setQuery(u"handoff=%1&provider=%2"_s.arg(percentEncoded(handoff, "-._~"), rawValue(provider)));
    return url;
}
