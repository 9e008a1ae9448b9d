/*
 * Keeps the interface language and picks a phrase's Chinese or English words by it at each
 * reading, not when the phrase is made.
 */
#include "Core/Phrase.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

// Mirrors the property for other threads, which word their own failures.
std::atomic<bool> isChinese = false;

bool isMainThread()
{
    // Before an application object exists, any calling thread counts as the main one.
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || application->thread() == QThread::currentThread();
}

} // namespace

QProperty<QString> &interfaceLanguage()
{
    static QProperty<QString> language(u"en"_s);
    // Installed by the first call; until then other threads read false, which agrees with the
    // initial "en".
    static const QPropertyNotifier mirror = language.addNotifier([] { isChinese = language.value() == u"zh"; });
    return language;
}

bool isChineseInterface()
{
    return isMainThread() ? interfaceLanguage().value() == u"zh" : isChinese.load();
}

Phrase text(QString chinese, QString english)
{
    return Phrase([chinese = std::move(chinese), english = std::move(english)] {
        return isChineseInterface() ? chinese : english;
    });
}
