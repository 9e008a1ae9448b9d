/*
 * Stores job offers and the user's career goal, and looks up cities. Each method builds one
 * request and returns its task.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Domain/CareerGoal.h"
#include "Domain/Offer.h"

namespace {

constexpr qint64 mostCitiesFound = 20;

} // namespace

Task<QList<Offer>> QuorvantaRepository::offers() const
{
    return endpoint("/api/offers").get<QList<Offer>>();
}

Task<Offer> QuorvantaRepository::saveOffer(const OfferInput &input, const OptionalText &id) const
{
    return endpoint("/api/offers").save<Offer>(input, id);
}

Task<> QuorvantaRepository::deleteOffer(const QString &id) const
{
    return endpoint("/api/offers").item(id).remove();
}

Task<std::optional<UserGoal>> QuorvantaRepository::goal() const
{
    // The goal is itself optional inside the envelope, so a user without one can be told apart
    // from a failed request.
    return fieldOf(endpoint("/api/user-goal").get<GoalEnvelope>(), &GoalEnvelope::goal);
}

Task<> QuorvantaRepository::saveGoal(const UserGoal &goal) const
{
    return discarding(endpoint("/api/user-goal").put<GoalEnvelope>(goal));
}

Task<QList<City>> QuorvantaRepository::cities(const QString &query) const
{
    // An empty query gets the default cities instead of a search. A query of spaces isn't empty
    // and is searched for as it stands, with at most 20 cities requested.
    if (query.isEmpty())
        return endpoint("/api/cities/default").get<QList<City>>();
    const Query search = Query().withFullyEncoded("q", query).with("limit", mostCitiesFound);
    return endpoint("/api/cities/search").query(search).get<QList<City>>();
}
