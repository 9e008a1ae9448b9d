/*
 * Gives an endpoint checked access to its request: the JSON body, the uploaded file, whole-number
 * query values, and answer text in the right language. Input that fails a check is thrown as a
 * Refusal, which Router turns into the reply. The language starts from the service's options and
 * body() may replace it, so say() and canned() follow the client's choice only when called after
 * body().
 */
#include "Service/Call.h"

#include "Samples/Content.h"

#include <charconv>

namespace standin {

Call::Call(State &service, const Request &received, std::vector<std::string> ids, Account *caller)
    : state(service), request(received), language(service.options.language), m_ids(std::move(ids)), m_account(caller)
{}

Record Call::body(const Shape &shape)
{
    if (!request.header("Content-Type").value_or("").starts_with("application/json"))
        throw Refusal(400, "The body must be sent as application/json.");

    // Malformed JSON leaves a null value instead of throwing here, and checkShape then refuses it
    // with 400 as not being an object.
    json::error_code malformed;
    json::value value = json::parse(request.body, malformed);
    checkShape(value, shape);

    if (const auto named = languageWithCode(textOf(value.get_object(), "language")))
        language = *named;
    return std::move(value.get_object());
}

FormPart Call::file() const
{
    auto part = request.formPart("file");
    if (!part || part->filename.empty())
        throw Refusal(400, "The form has no file.");
    return std::move(*part);
}

std::int64_t Call::queryNumber(std::string_view name, std::int64_t fallback) const
{
    const auto digits = request.query(name);
    if (!digits)
        return fallback;
    // The 32-bit type bounds the range, so 3000000000 is refused. The check against end refuses a
    // tail, as in "12x", where 12 alone would parse.
    std::int32_t value = 0;
    const char *end = digits->data() + digits->size();
    if (const auto parsed = std::from_chars(digits->data(), end, value); parsed.ec != std::errc() || parsed.ptr != end)
        throw Refusal(400, std::string(name) + " must be an integer");
    return value;
}

std::string Call::say(std::string_view chinese, std::string_view english) const
{
    return std::string(language == Language::chinese ? chinese : english);
}

const json::value &Call::canned(std::string_view name) const
{
    return content("answers", language).at(name);
}

std::string Call::cannedText(std::string_view name, Placeholders values) const
{
    return filled(textOf(canned(name)), values);
}

} // namespace standin
