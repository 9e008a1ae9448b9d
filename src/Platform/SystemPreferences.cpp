#include "Platform/SystemPreferences.h"

#include "Core/Literals.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

namespace {

/// Follows one choice among the desktop's appearance settings, as its settings portal announces it.
class AppearanceSetting : public QObject {
    Q_OBJECT

public:
    AppearanceSetting(QString key, bool guess) : isChosen(guess), m_key(std::move(key))
    {
        const QString service = u"org.freedesktop.portal.Desktop"_s;
        const QString path = u"/org/freedesktop/portal/desktop"_s;
        const QString interface = u"org.freedesktop.portal.Settings"_s;
        qRegisterMetaType<QDBusVariant>();
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(
            service, path, interface, u"SettingChanged"_s, this, SLOT(settingChanged(QString, QString, QDBusVariant)));
        auto call = QDBusMessage::createMethodCall(service, path, interface, u"Read"_s);
        call << m_group << m_key;
        bus.callWithCallback(call, this, SLOT(apply(QDBusVariant)));
    }

    QProperty<bool> isChosen;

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
