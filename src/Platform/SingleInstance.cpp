#include "Platform/SingleInstance.h"

#include "Core/Failure.h"
#include "Core/Phrase.h"
#include "Platform/Folders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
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

/// The socket's address, or none if the path does not fit in one.
std::optional<sockaddr_un> socketAddress(const QString &address)
{
    const QByteArray path = QFile::encodeName(address);
    sockaddr_un socketAddress{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof socketAddress.sun_path)
        return std::nullopt;
    socketAddress.sun_family = AF_UNIX;
    std::memcpy(socketAddress.sun_path, path.constData(), size_t(path.size()));
    return socketAddress;
}

/// A Unix socket of the kernel's own, since Qt's local sockets come with Qt's network library, which takes
/// milliseconds to load before the first window.
int unixSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

bool knock(const QString &address)
{
    const std::optional<sockaddr_un> peer = socketAddress(address);
    const int socket = peer ? unixSocket() : -1;
    if (socket < 0)
        return false;
    bool answered = ::connect(socket, reinterpret_cast<const sockaddr *>(&*peer), sizeof *peer) == 0;
    if (!answered && errno == EAGAIN) {
        // The listener's backlog is full: it may yet take this one.
        pollfd waiting{.fd = socket, .events = POLLOUT, .revents = 0};
        int error = 0;
        socklen_t size = sizeof error;
        answered = ::poll(&waiting, 1, int(retryInterval.count())) == 1
            && ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(socket);
    return answered;
}

} // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance()
{
    stopListening();
}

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
    if (!m_server)
        return;
    m_server.reset();
    ::close(m_listener);
    m_listener = -1;
    QFile::remove(m_address);
}

void SingleInstance::listen(const QString &address)
{
    const std::optional<sockaddr_un> own = socketAddress(address);
    const int listener = own ? unixSocket() : -1;
    if (listener < 0)
        return;
    QFile::remove(address);
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&*own), sizeof *own) != 0 || ::listen(listener, 16) != 0) {
        // Without it, a second launch waits and then fails, as it does when the lock is held by one that hangs.
        ::close(listener);
        return;
    }
    m_listener = listener;
    m_address = address;
    m_server = std::make_unique<QSocketNotifier>(qintptr(listener), QSocketNotifier::Read);
    QObject::connect(m_server.get(), &QSocketNotifier::activated, [this] {
        bool knocked = false;
        for (int peer; (peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            ::close(peer);
            knocked = true;
        }
        if (knocked)
            relaunched.notify();
    });
}
