/*
 * Hands links, files and sound settings to the desktop's own programs. The public calls check and
 * normalise what they get, then pass a URL to the virtual `open`, which the system's version gives
 * to xdg-open. Showing a file goes over the session bus instead and falls back to opening its
 * folder. A true result means that a program could be started, not that it managed to show
 * anything.
 */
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
        // The method takes a list of URIs and a start-up id, which is left empty here.
        call << QStringList(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)) << QString();

        auto *reply = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
        // The answer comes later, through the event loop, so the value returned below tells only
        // whether the file exists. An error, such as no file manager on the bus, opens the
        // containing folder instead.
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

std::optional<QUrl> handOverForm(const QUrl &link)
{
    const QString scheme = link.scheme();
    if (!link.isValid() || (scheme != u"https" && scheme != u"http" && scheme != u"mailto"))
        return std::nullopt;
    if (scheme != u"mailto")
        return link;

    // The fields' names are matched without regard to case, and their values stay encoded as they came.
    QStringList kept;
    // For example, `Subject=Hi&attach=x&body=Yo` keeps `Subject=Hi&body=Yo`. Names are decoded
    // before they are compared, so a percent-encoded `attach` is dropped as well.
    for (const QString &field : link.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        const QString name = QUrl::fromPercentEncoding(field.section(u'=', 0, 0).toUtf8()).toLower();
        if (name == u"subject" || name == u"body")
            kept.append(field);
    }
    QUrl mail;
    mail.setScheme(scheme);
    mail.setPath(link.path(QUrl::FullyEncoded), QUrl::StrictMode);
    if (!kept.isEmpty())
        mail.setQuery(kept.join(u'&'), QUrl::StrictMode);
    return mail.isValid() ? std::optional(mail) : std::nullopt;
}

bool Launcher::openLink(const QUrl &link)
{
    const std::optional<QUrl> form = handOverForm(link);
    // The length is that of the encoded form, which is what gets handed over: an é counts as six
    // characters, `%C3%A9`.
    return form && form->toString(QUrl::FullyEncoded).size() <= longestLink && open(*form);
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
