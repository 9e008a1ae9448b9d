/*
 * Lists, saves, deletes and reviews flash cards, and asks the service to write or improve them.
 * Improving a card and answering a question send the request language along and return the
 * resulting card.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Data/RequestLanguage.h"
#include "Domain/FlashCard.h"

Task<QList<FlashCard>> QuorvantaRepository::cards() const
{
    return endpoint("/api/flashcards").get<QList<FlashCard>>();
}

Task<FlashCard> QuorvantaRepository::saveCard(const CardInput &input, const OptionalText &id) const
{
    return endpoint("/api/flashcards").save<FlashCard>(input, id);
}

Task<> QuorvantaRepository::deleteCard(const QString &id) const
{
    return endpoint("/api/flashcards").item(id).remove();
}

Task<> QuorvantaRepository::reviewCard(const QString &id, qint64 level) const
{
    // The level is sent as given, with no range check, so the caller must choose a valid one.
    return endpoint("/api/flashcards").item(id).at("review").post(Fields{{"mastery_level", level}});
}

Task<FlashCard> QuorvantaRepository::improveCard(const QString &id) const
{
    return endpoint("/api/flashcards")
        .item(id)
        .at("ai-improve")
        .post<FlashCard>(Fields{{"language", requestLanguage()}});
}

Task<FlashCard> QuorvantaRepository::generateCard(const QString &question) const
{
    return endpoint("/api/flashcards/ai-answer")
        .post<FlashCard>(Fields{{"question", question}, {"language", requestLanguage()}});
}

Task<> QuorvantaRepository::generateCards(const QString &sessionID) const
{
    // The session is named in the path and the result carries no cards. Callers have to fetch
    // cards() again to see what was generated.
    return endpoint("/api/flashcards/generate-from-session").item(sessionID).post();
}
