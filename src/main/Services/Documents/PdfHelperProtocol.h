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
#include <sys/socket.h>
#include <unistd.h>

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

/// Pixels as they are: the stream's own form of a picture is compressed, which would take longer than drawing it.
inline void writePicture(QDataStream &stream, const QImage &picture)
{
    const QImage paper = picture.convertToFormat(QImage::Format_RGB32);
    stream << qint32(paper.width()) << qint32(paper.height())
           << QByteArray::fromRawData(reinterpret_cast<const char *>(paper.constBits()), paper.sizeInBytes());
}

inline QImage readPicture(QDataStream &stream)
{
    qint32 width = 0, height = 0;
    QByteArray pixels;
    stream >> width >> height >> pixels;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull() || picture.sizeInBytes() != pixels.size())
        return {};
    std::memcpy(picture.bits(), pixels.constData(), pixels.size());
    return picture;
}

template <class... Values> QByteArray message(const Values &...values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    (stream << ... << values);
    return bytes;
}

/// False once the other side has gone.
inline bool send(int socket, const QByteArray &message)
{
    const auto length = quint32(message.size());
    const QByteArray framed = QByteArray(reinterpret_cast<const char *>(&length), sizeof length) + message;
    for (qsizetype sent = 0; sent < framed.size();) {
        const ssize_t step = ::send(socket, framed.constData() + sent, size_t(framed.size() - sent), MSG_NOSIGNAL);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        sent += step;
    }
    return true;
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
