#pragma once

// What the PDF helper programs and the program that runs them say to each other. Header-only, since the helpers link
// none of our libraries.

#include "Services/Documents/PdfEngine.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QImage>

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <span>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

// Found by argument-dependent lookup, so beside the types.
inline QDataStream &operator<<(QDataStream &stream, const PdfRange &range)
{
    return stream << qint32(range.pageIndex) << qint32(range.location) << qint32(range.length);
}

inline QDataStream &operator>>(QDataStream &stream, PdfRange &range)
{
    qint32 page = 0, location = 0, length = 0;
    stream >> page >> location >> length;
    range = {page, location, length};
    return stream;
}

inline QDataStream &operator<<(QDataStream &stream, const PdfLink &link)
{
    return stream << link.area << qint32(link.page) << link.point.has_value() << link.point.value_or(QPointF())
                  << link.address << link.words;
}

inline QDataStream &operator>>(QDataStream &stream, PdfLink &link)
{
    qint32 page = -1;
    bool hasPoint = false;
    QPointF point;
    stream >> link.area >> page >> hasPoint >> point >> link.address >> link.words;
    link.page = page;
    link.point = hasPoint ? std::optional(point) : std::nullopt;
    return stream;
}

namespace PdfHelper {

/// The exit codes of a helper that ran out of what its limits allow.
enum Exit : int { outOfMemory = 3, outOfTime = 4 };

/// `pdf-pages` answers one of these at a time, on the socket that it is given as descriptor 3.
enum class Question : qint32 { pageText, render, boxesOf, locationNear, links };
/// The first message of `pdf-pages`. When opened, the page sizes follow.
enum class Opening : qint32 { opened, locked, damaged };

inline constexpr int socketDescriptor = 3;
/// A page drawn at the viewer's largest size, with room to spare.
inline constexpr quint32 largestMessage = 128 << 20;

template <class... Values> QByteArray message(const Values &...values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    (stream << ... << values);
    return bytes;
}

/// Pixels as they are: the stream's own form of a picture is compressed, which would take longer than drawing it. A
/// picture is what a page is drawn as, megabytes that are neither streamed nor copied on either side: its message is
/// this header, in the stream's form of two numbers and a byte array, and the pixels that the picture holds.
inline QByteArray pictureHeader(const QImage &paper)
{
    Q_ASSERT(paper.isNull() || (paper.format() == QImage::Format_RGB32 && paper.bytesPerLine() == 4 * paper.width()));
    return message(qint32(paper.width()), qint32(paper.height()), quint32(paper.sizeInBytes()));
}

inline QByteArrayView picturePixels(const QImage &paper)
{
    return {reinterpret_cast<const char *>(paper.constBits()), paper.sizeInBytes()};
}

/// A null picture unless `bytes` hold one whole. The picture shares their memory.
inline QImage readPicture(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    qint32 width = 0, height = 0;
    quint32 size = 0;
    stream >> width >> height >> size;
    const auto header = qsizetype(3 * sizeof(qint32));
    if (stream.status() != QDataStream::Ok || width <= 0 || height <= 0 || qint64(width) * height * 4 != size
        || bytes.size() - header != qsizetype(size))
        return {};
    auto *kept = new QByteArray(bytes);
    return QImage(
        reinterpret_cast<const uchar *>(kept->constData() + header), width, height, qsizetype(4) * width,
        QImage::Format_RGB32, [](void *shared) { delete static_cast<QByteArray *>(shared); }, kept);
}

/// False once the other side has gone. The parts go as one message.
inline bool send(int socket, std::initializer_list<QByteArrayView> parts)
{
    quint32 length = 0;
    std::vector<iovec> pieces{{&length, sizeof length}};
    for (const QByteArrayView part : parts) {
        length += quint32(part.size());
        if (!part.empty())
            pieces.push_back({const_cast<char *>(part.data()), size_t(part.size())});
    }
    for (std::span<iovec> left = pieces; !left.empty();) {
        msghdr message{};
        message.msg_iov = left.data();
        message.msg_iovlen = left.size();
        const ssize_t step = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        // Past the parts that went, and the start of one that went only in part.
        auto sent = size_t(step);
        for (; !left.empty() && sent >= left.front().iov_len; left = left.subspan(1))
            sent -= left.front().iov_len;
        if (sent > 0) {
            left.front().iov_base = static_cast<char *>(left.front().iov_base) + sent;
            left.front().iov_len -= sent;
        }
    }
    return true;
}

inline bool send(int socket, const QByteArray &message)
{
    return send(socket, {QByteArrayView(message)});
}

/// None once the other side has gone or the deadline has passed.
inline std::optional<QByteArray> receive(int socket, QDeadlineTimer deadline = QDeadlineTimer::Forever)
{
    const auto readExactly = [&](char *into, size_t size) {
        for (size_t got = 0; got < size;) {
            pollfd waiting{socket, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, deadline.isForever() ? -1 : int(deadline.remainingTime()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            const ssize_t step = ::read(socket, into + got, size - got);
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return false;
            got += size_t(step);
        }
        return true;
    };
    quint32 length = 0;
    if (!readExactly(reinterpret_cast<char *>(&length), sizeof length) || length > largestMessage)
        return std::nullopt;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (!readExactly(bytes.data(), length))
        return std::nullopt;
    return bytes;
}

} // namespace PdfHelper
