#include "Platform/Launcher.h"

#include "Core/Literals.h"
#include "Platform/Programs.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

/// The first of the desktops' sound settings that is installed, as a command line.
QStringList soundSettingsCommand()
{
    const QList<QStringList> commands{
        {u"gnome-control-center"_s, u"sound"_s},
        {u"systemsettings"_s, u"kcm_pulseaudio"_s},
        {u"cinnamon-settings"_s, u"sound"_s},
        {u"mate-volume-control"_s},
        {u"pavucontrol"_s},
        {u"pavucontrol-qt"_s},
    };
    for (const QStringList &command : commands) {
        if (!QStandardPaths::findExecutable(command.first()).isEmpty())
            return command;
    }
    return {};
}

class SystemLauncher final : public Launcher {
public:
    bool revealFile(const QString &path) override
    {
        const QFileInfo file(path);
        const QString fileManager = u"org.freedesktop.FileManager1"_s;
        auto call = QDBusMessage::createMethodCall(
            fileManager, u"/org/freedesktop/FileManager1"_s, fileManager, u"ShowItems"_s);
        call << QStringList(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)) << QString();

        auto *reply = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
        QObject::connect(reply, &QDBusPendingCallWatcher::finished, [this, reply, folder = file.absolutePath()] {
            if (reply->isError())
                openFile(folder);
            reply->deleteLater();
        });
        return file.exists();
    }

    bool hasSoundSettings() const override { return !soundSettingsCommand().isEmpty(); }

    bool openSoundSettings() override
    {
        const QStringList command = soundSettingsCommand();
        return !command.isEmpty() && launchProgram(command.first(), command.sliced(1));
    }

protected:
    bool open(const QUrl &url) override { return launchProgram(u"xdg-open"_s, {url.toString(QUrl::FullyEncoded)}); }
};

} // namespace

bool Launcher::openLink(const QUrl &link)
{
    const QString scheme = link.scheme();
    return link.isValid() && (scheme == u"https" || scheme == u"http" || scheme == u"mailto") && open(link);
}

bool Launcher::openFile(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && open(QUrl::fromLocalFile(file.absoluteFilePath()));
}

Launcher &launcher()
{
    static SystemLauncher system;
    return Launcher::replacementOr(system);
}
