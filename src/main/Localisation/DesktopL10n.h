#pragma once

#include "Core/Phrase.h"

#include <QList>

#include <thread>

/// A language that the user can pick.
struct DesktopLanguageOption {
    QString code;
    /// The language's name in that language.
    QString nativeName;

    bool operator==(const DesktopLanguageOption &) const = default;
};

const QList<DesktopLanguageOption> &supportedDesktopLanguages();
/// The code itself for a language that is not on offer.
QString nativeLanguageName(const QString &code);

/// Chooses the interface language, and looks up the texts that have a key. Main thread only.
namespace DesktopL10n {

/// The value of `setting()` that follows the user's preferred languages.
inline const QString followSystem = u"system"_s;

/// Makes `interfaceLanguage()` follow `setting()` from now on.
void install();

/// Reads the keyed texts of all languages on a thread of its own, which the first text waits for should it come
/// sooner. Made on the main thread before any library loads on another: glibc makes no thread while one does.
std::jthread readAhead();

/// The stored choice: `followSystem` or a language code. Assigning to it changes the language of every window.
QProperty<QString> &setting();

/// "zh", "en", or another code, for which keyed texts may exist and all others are English.
QString currentCode();

/// The code that a stored choice stands for, given the user's preferred languages.
QString languageCode(const QString &stored, const QStringList &preferred);

/// The key's text in the current language, else in English, else the fallback, else the key itself.
Phrase text(QString key, Phrase fallback);
Phrase text(QString key, QString fallback);
Phrase text(QString key);

} // namespace DesktopL10n
