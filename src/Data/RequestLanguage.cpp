/*
 * Reduces the user's setting, or the system's first preferred language, to a bare code, and that
 * code to one of two request languages.
 */
#include "Data/RequestLanguage.h"

#include "Platform/Settings.h"
#include "Platform/SystemPreferences.h"

QString preferredLanguageCode()
{
    const QString chosen = settings().value("quorvanta.language").string().value_or("system");
    const QString tag = chosen == "system" ? preferredLanguages().first() : chosen;
    // "zh-Hans-CN" gives "zh". An empty tag leaves no parts, so value() falls back to "en".
    return tag.split('-', Qt::SkipEmptyParts).value(0, "en");
}

QString requestLanguage()
{
    return preferredLanguageCode() == "zh" ? "zh" : "en";
}
