/*
 * Lists, edits, reviews and extracts question cards through requests on one shared collection
 * path. Page sizes, offsets and ratings are brought into range before they are sent, so a caller's
 * odd number changes the request instead of failing it.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Data/RequestLanguage.h"
#include "Data/Requests.h"
#include "Domain/QuestionCard.h"

#include <algorithm>

namespace {

constexpr auto collection = "/api/question-cards";
constexpr qint64 largestPage = 100;
constexpr qint64 bestRating = 5;

// The reply to an extraction. extractCardsFromDocument passes on the items and leaves the count
// behind.
struct Extraction {
    qint64 created = 0;
    QList<QuestionCard> items;
};
BOOST_DESCRIBE_STRUCT(Extraction, (), (created, items))

qint64 pageSize(qint64 limit)
{
    // Limits from 1 to 100 stay as they are and others move to the nearer end: 0 becomes 1, and
    // 250 becomes 100. The type is spelled out because the literal 1 is an int, and std::clamp
    // could not deduce one type from mixed arguments.
    return std::clamp<qint64>(limit, 1, largestPage);
}

} // namespace

Task<QuestionCard> QuorvantaRepository::questionCard(const QString &id) const
{
    return endpoint(collection).item(id).get<QuestionCard>();
}

Task<QuestionCardsPage> QuorvantaRepository::questionCards(const QuestionCardQuery &page) const
{
    // A negative offset counts as 0, so -20 asks for the start of the list. The text filters are
    // added just when they hold something, whereas offset and limit are sent each time.
    const Query query = Query()
                            .with("offset", std::max<qint64>(page.offset, 0))
                            .with("limit", pageSize(page.limit))
                            .withUnlessEmpty("search", page.search)
                            .withUnlessEmpty("recording_id", page.recordingID)
                            .withUnlessEmpty("status", page.status);
    return endpoint(collection).query(query).get<QuestionCardsPage>();
}

Task<DueQuestionCardsResponse> QuorvantaRepository::dueQuestionCards(qint64 limit, const QString &recordingID) const
{
    const Query query = Query().with("limit", pageSize(limit)).withUnlessEmpty("recording_id", recordingID);
    return endpoint(collection).at("due").query(query).get<DueQuestionCardsResponse>();
}

Task<QuestionCard> QuorvantaRepository::createQuestionCard(const QString &question, const QString &answer) const
{
    // The language is read when the card is created, so a later change of the setting does not
    // alter this request.
    const Fields body{{"question", question}, {"answer", answer}, {"language", requestLanguage()}};
    return endpoint(collection).post<QuestionCard>(body);
}

Task<QuestionCard> QuorvantaRepository::updateQuestionCard(const QString &id, const QuestionCardChange &change) const
{
    return endpoint(collection).item(id).put<QuestionCard>(change);
}

Task<> QuorvantaRepository::deleteQuestionCard(const QString &id) const
{
    return endpoint(collection).item(id).remove();
}

Task<QuestionCard> QuorvantaRepository::reviewQuestionCard(const QString &id, qint64 rating) const
{
    // A rating outside 0 to 5 is moved, not refused: 7 is sent as 5 and -1 as 0.
    const Fields body{{"rating", std::clamp<qint64>(rating, 0, bestRating)}};
    return endpoint(collection).item(id).at("review").post<QuestionCard>(body);
}

Task<QList<QuestionCard>> QuorvantaRepository::extractCardsFromDocument(const QString &docID) const
{
    return fieldOf(endpoint(collection).at("from-document").item(docID).post<Extraction>(Fields{}), &Extraction::items);
}
