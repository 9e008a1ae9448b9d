/*
 * Turns one voice-room message into subtitles. The optional frame is stripped first, then the JSON
 * is parsed and its envelope checked, and entries that have text become records. A bad frame or a
 * document that is neither object nor array throws, while a well-formed message of another type
 * gives an empty list.
 */
#include "Domain/RealtimeSubtitle.h"

#include "Core/Json.h"
#include "Domain/AppError.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr QByteArrayView magic = "subv";
constexpr qsizetype headerSize = magic.size() + sizeof(quint32);
constexpr qsizetype longestPayload = 1 << 20;

QByteArrayView payloadOf(QByteArrayView message)
{
    if (!message.startsWith(magic))
        return message;
    if (message.size() < headerSize)
        throw AppError::invalidResponse();
    // Comparing with the bytes left, not adding to the header size, keeps the check free of
    // overflow. A 20-byte message can declare at most 12 bytes; whatever follows the declared
    // length is dropped.
    const qsizetype length = qFromBigEndian<quint32>(message.data() + magic.size());
    if (length > longestPayload || length > message.size() - headerSize)
        throw AppError::invalidResponse();
    return message.sliced(headerSize, length);
}

/// A member of any type, as it enters a subtitle's id.
QString plainForm(const std::optional<JSONValue> &value)
{
    if (!value)
        return {};
    // A sequence sent as 12 or as "12" gives the same text, and 'f' keeps large numbers free of an
    // exponent.
    if (const auto number = value->number())
        return QString::number(*number, 'f', QLocale::FloatingPointShortest);
    return value->string().value_or(QString::fromUtf8(json::encode(*value)));
}

RealtimeSubtitle subtitleOf(const JSONValue &entry, const QString &text)
{
    // For user_1, sequence 7 gives the id "user_1||7", which stays the same when the line's text
    // changes. Without a sequence the text is part of the id, so changed text makes a new one.
    const QString user = entry["userId"].string().value_or(QString());
    const QString sequence = plainForm(entry.member("sequence"));
    const bool isFinal = entry["definite"].boolean().value_or(false);
    return {
        .id =
            sequence.isEmpty() ? user + '|' + plainForm(entry.member("roundId")) + '|' + text : user + "||" + sequence,
        .role = user.startsWith("user_") ? "candidate" : "interviewer",
        .text = text,
        .isFinal = isFinal,
        .isParagraph = entry["paragraph"].boolean().value_or(isFinal),
    };
}

} // namespace

QList<RealtimeSubtitle> RealtimeFrames::decode(QByteArrayView message)
{
    const auto document = json::decode<JSONValue>(payloadOf(message));
    if (!document.object() && !document.array())
        throw json::DecodingError("expected an object or an array");

    const JSONValue data = document["data"];
    const JSONValue::Array *entries = data.array();
    // One entry that is not an object discards the whole message, whereas an entry without text is
    // skipped alone.
    if (document["type"].string() != "subtitle" || !entries || !std::ranges::all_of(*entries, &JSONValue::object))
        return {};

    QList<RealtimeSubtitle> subtitles;
    for (const JSONValue &entry : *entries) {
        if (const QString text = entry["text"].string().value_or(QString()); !text.isEmpty())
            subtitles.append(subtitleOf(entry, text));
    }
    return subtitles;
}
