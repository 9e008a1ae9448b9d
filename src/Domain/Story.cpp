/*
 * Derives a story's states from its fields and converts between story ids and web pages, with the
 * configured web address as the reference both ways.
 */
#include "Domain/Story.h"

#include "Core/TextRules.h"
#include "Platform/Configuration.h"

namespace {

QStringView bareHost(QStringView host)
{
    constexpr QStringView prefix = u"www.";
    return host.startsWith(prefix) ? host.sliced(prefix.size()) : host;
}

bool isOnWebHost(const QUrl &address)
{
    // The authority is the host alone unless there is a user name, a password or a port.
    return address.scheme() == "https" && !address.host().isEmpty() && address.authority() == address.host()
        && bareHost(address.host()) == bareHost(configuration().webURL.host());
}

} // namespace

bool StoryModeration::active() const
{
    return state == "checking" || state == "queued" || state == "retry";
}

bool InterviewStory::isOwn() const
{
    return access == "owner";
}

QUrl InterviewStory::publicURL() const
{
    QUrl page = configuration().webURL;
    // The id is already escaped; tolerant mode keeps its escapes, where the default mode would
    // encode each percent sign again.
    page.setPath("/stories/" + percentEncoded(id, "-_"), QUrl::TolerantMode);
    return page;
}

bool StoryPage::canSubmit() const
{
    // A missing policy allows submission, but one that is present and blank prevents it.
    return !reviewPolicy || !isBlank(*reviewPolicy);
}

std::optional<InterviewStoryLink> InterviewStoryLink::from(const QUrl &address)
{
    // Skipping empty parts accepts a trailing slash, and the encoded form keeps an escaped slash
    // inside its segment.
    const QStringList segments = address.path(QUrl::FullyEncoded).split('/', Qt::SkipEmptyParts);
    if (!isOnWebHost(address) || segments.size() != 2 || segments.first() != "stories" || !isUUID(segments.last()))
        return std::nullopt;
    return InterviewStoryLink{segments.last().toLower()};
}
