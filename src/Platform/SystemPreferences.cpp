#include "Platform/SystemPreferences.h"

#include "Core/Literals.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QTimer>

namespace {

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString portalSettings = u"org.freedesktop.portal.Settings"_s;

/// How long after a setting is first read it starts to follow the portal's announcements. Following them has the bus
/// name the portal's owner, a call that the caller waits for, and the first setting is read as the window is built.
constexpr std::chrono::seconds followedAfter(1);

/// Follows one choice among the desktop's appearance settings, as its settings portal announces it.
class AppearanceSetting : public QObject {
    Q_OBJECT

public:
    AppearanceSetting(QString key, bool guess) : isChosen(guess), m_key(std::move(key))
    {
        qRegisterMetaType<QDBusVariant>();
        read();
        QTimer::singleShot(followedAfter, this, [this] {
            QDBusConnection::sessionBus().connect(portalService, portalPath, portalSettings, u"SettingChanged"_s, this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
            // A change announced before is in this answer.
            read();
        });
    }

    QProperty<bool> isChosen;

private:
    /// The answer comes later, without waiting for it.
    void read()
    {
        auto call = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, u"Read"_s);
        call << m_group << m_key;
        QDBusConnection::sessionBus().callWithCallback(call, this, SLOT(apply(QDBusVariant)));
    }

private Q_SLOTS:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
    {
        if (group == m_group && key == m_key)
            apply(value);
    }

    void apply(const QDBusVariant &wrapped)
    {
        constexpr uint chosen = 1;
        const QVariant value = wrapped.variant();
        // The reply to "Read" is wrapped twice.
        if (value.canConvert<QDBusVariant>())
            apply(value.value<QDBusVariant>());
        else
            isChosen = value.toUInt() == chosen;
    }

private:
    const QString m_group = u"org.freedesktop.appearance"_s;
    const QString m_key;
};

} // namespace

QStringList preferredLanguages()
{
    QStringList languages = QLocale::system().uiLanguages();
    languages.removeAll(u"C"_s);
    return languages.isEmpty() ? QStringList(u"en"_s) : languages;
}

QProperty<bool> &systemPrefersDark()
{
    // Until the portal answers, and where there is none, the toolkit themes are the best guess.
    static auto *const scheme = new AppearanceSetting(u"color-scheme"_s,
        qEnvironmentVariable("GTK_THEME").contains(u"dark", Qt::CaseInsensitive)
            || QGuiApplication::palette().window().color().lightnessF() < 0.5F);
    return scheme->isChosen;
}

bool systemReducesMotion()
{
    static const auto *const setting = new AppearanceSetting(u"reduced-motion"_s, false);
    return setting->isChosen.valueBypassingBindings();
}

std::jthread connectSessionBusAhead()
{
    return std::jthread([] { std::ignore = QDBusConnection::sessionBus().isConnected(); });
}

QString shortcutText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::PortableText);
}

#include "SystemPreferences.moc"
