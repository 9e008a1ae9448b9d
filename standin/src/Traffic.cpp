/*
 * Looks up headers, query items and form parts in a request's raw text, and builds replies with a
 * fitting content type. Each lookup parses the stored text again and hands back a copy, so lookups
 * can come in any order. The specialised replies end in Reply::bytes, except the redirect, which
 * sets only a status and a location.
 */
#include "standin/Traffic.h"

#include "Support/Json.h"
#include "Support/Text.h"

#include <algorithm>

namespace standin {
namespace {

/// The text between `opening` and the next `closing`, or the end; empty without `opening`.
std::string between(std::string_view text, std::string_view opening, std::string_view closing)
{
    const auto start = text.find(opening);
    if (start == text.npos)
        return {};
    text.remove_prefix(start + opening.size());
    // Without the closing text, find gives npos and substr takes all that is left.
    return std::string(text.substr(0, text.find(closing)));
}

} // namespace

std::optional<std::string> Request::header(std::string_view name) const
{
    // Names match in any case, and the first of several equal headers wins.
    for (const auto &[key, value] : headers) {
        if (lowercased(key) == lowercased(name))
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> Request::query(std::string_view name) const
{
    for (std::string item : split(between(target, "?", "#"), "&")) {
        // Plus signs are replaced before decoding, so that an encoded plus survives: a+b%2Bc
        // becomes "a b+c".
        std::ranges::replace(item, '+', ' ');
        // An item without an equals sign is all name, so ?flag yields an empty value and not
        // nullopt. The value starts after the first sign: a=b=c gives b=c for a.
        if (percentDecoded(item.substr(0, item.find('='))) == name)
            return percentDecoded(between(item, "=", "&"));
    }
    return std::nullopt;
}

std::vector<FormPart> Request::form() const
{
    const std::string boundary = between(header("Content-Type").value_or(""), "multipart/form-data; boundary=", ";");
    const std::string opening = "--" + boundary;
    // The line break before a boundary belongs to the delimiter, which keeps it out of the
    // content.
    const std::string delimiter = "\r\n" + opening;
    if (boundary.empty() || !body.starts_with(opening))
        return {};

    constexpr std::string_view blankLine = "\r\n\r\n";
    std::vector<FormPart> parts;
    // Begins with the line break after the boundary, so the Content-Type search matches even in
    // the first header of a part.
    std::string_view rest = std::string_view(body).substr(opening.size());
    while (!rest.starts_with("--")) {
        const auto end = rest.find(delimiter);
        const auto headEnd = rest.substr(0, end).find(blankLine);
        // A part without a blank line or a following delimiter voids the whole form, parts already
        // read included.
        if (end == rest.npos || headEnd == rest.npos)
            return {};
        const std::string_view head = rest.substr(0, headEnd);
        parts.push_back({
            .name = between(head, "; name=\"", "\""),
            .filename = between(head, "; filename=\"", "\""),
            .contentType = between(head, "\r\nContent-Type: ", "\r\n"),
            .content = std::string(rest.substr(0, end).substr(headEnd + blankLine.size())),
        });
        rest.remove_prefix(end + delimiter.size());
    }
    return parts;
}

std::optional<FormPart> Request::formPart(std::string_view name) const
{
    for (FormPart &part : form()) {
        if (part.name == name)
            return std::move(part);
    }
    return std::nullopt;
}

Reply Reply::bytes(std::string body, std::string contentType, int status)
{
    return {status, {{"Content-Type", std::move(contentType)}}, std::move(body)};
}

Reply Reply::json(std::string body, int status)
{
    return bytes(std::move(body), "application/json", status);
}

Reply Reply::refusal(int status, std::string_view detail)
{
    return json(wireText(Record{{"detail", detail}}), status);
}

Reply Reply::events(std::string wire)
{
    return bytes(std::move(wire), "text/event-stream");
}

Reply Reply::lines(std::string wire)
{
    return bytes(std::move(wire), "application/x-ndjson");
}

Reply Reply::redirect(std::string location, int status)
{
    return {status, {{"Location", std::move(location)}}};
}

std::string event(std::string_view type, std::string_view dataJson)
{
    // Inserted as it stands, so it must already be JSON, and on one line, since a line break would
    // end the data field.
    const std::string data = dataJson.empty() ? "" : R"(,"data":)" + std::string(dataJson);
    return R"(data: {"type":)" + json::serialize(type) + data + "}\n\n";
}

} // namespace standin
