/*
 * Sends the story requests, from the catalogue through the author's studio and imports to earnings
 * and access keys. Paths start from library(), except in catalog(), where the filter supplies its
 * own. A few things are checked on this side: unfit import ids and stories in the wrong state end
 * in refused(), and an onboarding address is tested before it is passed on. These failures show up
 * on awaiting, as a request's would, so callers need a single place to handle errors.
 */
#include "Data/StoryRepository.h"

#include "Core/TextRules.h"
#include "Data/Endpoint.h"
#include "Data/Requests.h"
#include "Domain/AppError.h"
#include "Domain/StoryEarnings.h"
#include "Domain/StoryFilter.h"
#include "Domain/StoryImport.h"
#include "Domain/StoryKey.h"
#include "Platform/Configuration.h"

namespace {

// The reply to a connect request. Its url is plain text until onboardingPage has checked it.
struct AccountLink {
    QString url;
};
BOOST_DESCRIBE_STRUCT(AccountLink, (), (url))

Query startingAt(qint64 offset)
{
    return Query().with("offset", offset);
}

/// Fails when awaited, as a request would, without sending one.
template <class Reply> Task<Reply> refused()
{
    throw AppError::invalidResponse();
    // Never reached, yet needed: co_return makes this function a coroutine. Without it the throw
    // would leave the call at once instead of waiting in the task. Reply() is valid for void too,
    // so refused<void>() compiles.
    co_return Reply();
}

Task<QUrl> onboardingPage(Task<AccountLink> request)
{
    // StrictMode rejects malformed text, which QUrl's default TolerantMode would try to mend.
    const QUrl page((co_await request).url, QUrl::StrictMode);
    // The host must equal payoutHost exactly, so a subdomain of it fails, as does an http address
    // on the right host. The test for an empty host matters if payoutHost is itself empty: the two
    // would then be equal, and an address without a host would pass.
    if (!page.isValid() || page.scheme() != "https" || page.host().isEmpty()
        || page.host() != configuration().payoutHost)
        throw AppError::invalidURL();
    co_return page;
}

} // namespace

// A section may span several path steps, as "imports/recordings" does. The "-_" goes to the
// endpoint as the punctuation for ids, so it applies to each id that the callers add with item().
Endpoint StoryRepository::library(const char *section) const
{
    return Endpoint(m_client, "/api/stories", /*idPunctuation=*/"-_").at(section);
}

Task<StoryPage> StoryRepository::catalog(const StoryFilter &filter, qint64 offset) const
{
    return Endpoint(m_client, filter.path(offset)).get<StoryPage>();
}

Task<InterviewStory> StoryRepository::item(const QString &id, bool read) const
{
    const Endpoint story = library("items").item(id);
    // Both arms are endpoints and nothing is sent until get, so one request goes out, to the
    // story's path or to "read" beneath it.
    return (read ? story.at("read") : story).get<InterviewStory>();
}

Task<InterviewStory> StoryRepository::feedback(const QString &id, const StoryFeedback &feedback) const
{
    return library("items").item(id).at("feedback").patch<InterviewStory>(feedback);
}

Task<> StoryRepository::report(
    const QString &id, const QString &revisionId, const QString &reason, const QString &details) const
{
    const Fields body{{"revision_id", revisionId}, {"reason", reason}, {"details", details}};
    return library("items").item(id).at("reports").post(body);
}

Task<> StoryRepository::block(const QString &creatorId, bool active) const
{
    const Endpoint author = library("blocks").item(creatorId);
    // Blocking and unblocking share one path and differ by verb. The flag states the wanted
    // outcome and does not toggle, so the caller need not know the present state.
    return active ? author.put() : author.remove();
}

Task<QList<StoryBlock>> StoryRepository::blocks() const
{
    return library("blocks").get<QList<StoryBlock>>();
}

Task<QList<InterviewStory>> StoryRepository::drafts(qint64 offset) const
{
    return library("studio").query(startingAt(offset)).get<QList<InterviewStory>>();
}

Task<InterviewStory> StoryRepository::draft(const QString &id) const
{
    return library("studio").item(id).get<InterviewStory>();
}

Task<InterviewStory> StoryRepository::reviewStatus(const QString &id) const
{
    // Gives the same type as draft(), but from the "status" path beneath the story.
    return library("studio").item(id).at("status").get<InterviewStory>();
}

Task<InterviewStory> StoryRepository::save(const StoryDraft &draft, const std::optional<QString> &id) const
{
    return library("studio").save<InterviewStory>(draft, id);
}

Task<InterviewStory> StoryRepository::submit(const QString &id, const StorySubmission &submission) const
{
    return library("studio").item(id).at("submit").post<InterviewStory>(submission);
}

Task<> StoryRepository::retire(const QString &id) const
{
    return library("studio").item(id).at("retire").post();
}

Task<> StoryRepository::changeSubmission(const InterviewStory &story) const
{
    const bool inReview = story.status == "review";
    // Lets through a story with an edit token whose status is "review", "draft" or "changes"; for
    // others nothing is sent. This must come before the body is built, which dereferences
    // editToken. Past this point "review" leads to "withdraw", and "draft" and "changes" lead to
    // "discard".
    if (!story.editToken || !(inReview || story.status == "draft" || story.status == "changes"))
        return refused<void>();
    const Fields body{{"edit_token", *story.editToken}};
    return library("studio").item(story.id).at(inReview ? "withdraw" : "discard").post(body);
}

Task<StorySourcePage<StoryRecording>> StoryRepository::recordings(qint64 offset) const
{
    return library("imports/recordings").query(startingAt(offset)).get<StorySourcePage<StoryRecording>>();
}

Task<StorySourcePage<QString>> StoryRepository::prompts(const StoryRecording &recording, qint64 offset) const
{
    // The id becomes a path step, so its form is checked before the endpoint is built.
    if (!isUUID(recording.id))
        return refused<StorySourcePage<QString>>();
    return library("imports/recordings").item(recording.id).query(startingAt(offset)).get<StorySourcePage<QString>>();
}

Task<StoryAudioParseResult> StoryRepository::parseAudioStory(
    const QString &recordingID, const StoryAudioParseHints &hints) const
{
    if (!isUUID(recordingID))
        return refused<StoryAudioParseResult>();
    return library("imports/audio").item(recordingID).at("parse").post<StoryAudioParseResult>(hints);
}

Task<StoryAudioParseResult> StoryRepository::parseDocumentStory(
    const QString &docID, const StoryAudioParseHints &hints) const
{
    // Document ids need not be UUIDs, so this turns away what could alter the path: an empty id, a
    // slash, or two dots in a row. "doc-12" passes, while "a/b" and "a..b" are refused.
    if (docID.isEmpty() || docID.contains("..") || docID.contains('/'))
        return refused<StoryAudioParseResult>();
    return library("imports/documents").item(docID).at("parse").post<StoryAudioParseResult>(hints);
}

Task<StoryEarnings> StoryRepository::earnings(qint64 offset) const
{
    return library("earnings").query(startingAt(offset)).get<StoryEarnings>();
}

Task<> StoryRepository::refreshConnect() const
{
    // Yields no value; earnings() is the call that returns figures.
    return library("earnings/refresh").post();
}

Task<QUrl> StoryRepository::onboard(const QString &country) const
{
    // The request is handed over unawaited. onboardingPage awaits it and checks the address, so
    // the caller gets a tested QUrl or an error.
    return onboardingPage(library("earnings/connect").post<AccountLink>(Fields{{"country", country}}));
}

Task<QList<StoryKey>> StoryRepository::keys() const
{
    return library("keys").get<QList<StoryKey>>();
}

Task<StoryKey> StoryRepository::newKey(const StoryKeyInput &input) const
{
    return library("keys").post<StoryKey>(input);
}

Task<> StoryRepository::revoke(const QString &keyID) const
{
    return library("keys").item(keyID).remove();
}
