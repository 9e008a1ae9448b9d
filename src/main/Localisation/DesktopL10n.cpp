/*
 * Keeps the interface language in step with the stored choice, and turns text keys into phrases
 * that look themselves up when they are evaluated. A watch passes the stored value through
 * `languageCode()` into `interfaceLanguage()`; `currentCode()` reads it back, and `text()` queries
 * the shared tables with it. The choice and the tables are function-local statics, built by
 * whichever call needs them first.
 */
#include "Localisation/DesktopL10n.h"

#include "Localisation/LanguageTables.h"
#include "Platform/Settings.h"
#include "Platform/SystemPreferences.h"

#include <QThread>

namespace {

/// The stored choice, and its hold on the interface language.
struct LanguageChoice {
    Setting<QString> stored{u"quorvanta.language"_s, DesktopL10n::followSystem};
    // Declared after `stored`, which its watch reads: members are built in this order and
    // destroyed in reverse.
    Subscription following = watch([this] { return stored.value(); },
        [](const QString &value) { interfaceLanguage() = DesktopL10n::languageCode(value, preferredLanguages()); });
};

LanguageChoice &languageChoice()
{
    static LanguageChoice choice;
    return choice;
}

const LanguageTables &languageTables()
{
    static const LanguageTables tables(u":/l10n"_s);
    return tables;
}

} // namespace

const QList<DesktopLanguageOption> &supportedDesktopLanguages()
{
    static const QList<DesktopLanguageOption> languages{{u"zh"_s, u"简体中文"_s}, {u"en"_s, u"English"_s}};
    return languages;
}

QString nativeLanguageName(const QString &code)
{
    const auto found = std::ranges::find(supportedDesktopLanguages(), code, &DesktopLanguageOption::code);
    return found != supportedDesktopLanguages().end() ? found->nativeName : code;
}

namespace DesktopL10n {

void install()
{
    languageChoice();
}

std::jthread readAhead()
{
    // Qt takes the first thread that it meets for the main one, and the reading meets it with its files.
    QThread::currentThread();
    return std::jthread([] { languageTables(); });
}

QProperty<QString> &setting()
{
    return languageChoice().stored;
}

QString currentCode()
{
    return interfaceLanguage().value();
}

QString languageCode(const QString &stored, const QStringList &preferred)
{
    // "en-US" gives "en" and a stored "ja" stays "ja". An empty list of preferred languages gives
    // an empty tag, which has no parts, and so "zh".
    const QString tag = stored == followSystem ? preferred.value(0) : stored;
    return tag.split(u'-', Qt::SkipEmptyParts).value(0, u"zh"_s);
}

Phrase text(QString key, Phrase fallback)
{
    // The lookup is inside the lambda, so the language is the one in force when the phrase is
    // evaluated, not when it is made.
    return Phrase([key = std::move(key), fallback = std::move(fallback)] {
        const QString found = languageTables().text(currentCode(), key);
        return found.isEmpty() ? fallback() : found;
    });
}

Phrase text(QString key, QString fallback)
{
    return DesktopL10n::text(std::move(key), Phrase([fallback = std::move(fallback)] { return fallback; }));
}

Phrase text(QString key)
{
    return DesktopL10n::text(key, key);
}

} // namespace DesktopL10n
