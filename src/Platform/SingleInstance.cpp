#include "Platform/SingleInstance.h"

#include "Core/Failure.h"
#include "Core/Phrase.h"
#include "Platform/Folders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/file.h>
#include <thread>

namespace {

constexpr std::chrono::seconds patience(15);
constexpr std::chrono::milliseconds retryInterval(50);

/// In the user's private runtime folder, since a socket's path has to be short and the profile's may not be.
QString addressFor(const QString &profile)
{
    const QByteArray digest =
        QCryptographicHash::hash(QFileInfo(profile).canonicalFilePath().toUtf8(), QCryptographicHash::Sha256);
    return u"%1/quorvanta-%2"_s.arg(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QString::fromLatin1(digest.first(8).toHex()));
}

bool knock(const QString &address)
{
    QLocalSocket socket;
    socket.connectToServer(address);
    return socket.waitForConnected(int(retryInterval.count()));
}

} // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    const QString profile = dataFolder();
    const QString address = addressFor(profile);
    m_lock.setFileName(profile + u"/instance.lock"_s);
    m_lock.open(QIODevice::ReadWrite, QFile::ReadOwner | QFile::WriteOwner);
    m_lock.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    // The lock ends with its process, however that ends. A file system without locks must not keep us from starting.
    const QDeadlineTimer deadline(patience);
    while (::flock(m_lock.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (knock(address))
            return false;
        if (deadline.hasExpired())
            throw Failure(
                text("Quorvanta 已在运行，但没有响应。", "Quorvanta is already running but does not answer."));
        std::this_thread::sleep_for(retryInterval);
    }
    listen(address);
    return true;
}

void SingleInstance::stopListening()
{
    m_server.reset();
}

void SingleInstance::listen(const QString &address)
{
    m_server = std::make_unique<QLocalServer>();
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] {
        delete m_server->nextPendingConnection();
        relaunched.notify();
    });
    QLocalServer::removeServer(address);
    m_server->listen(address);
}
