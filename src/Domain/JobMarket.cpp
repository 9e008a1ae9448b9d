/*
 * Counts the market filters in force and hashes a set of filters, consistently with its equality.
 */
#include "Domain/JobMarket.h"

#include <algorithm>
#include <array>

int MarketJobFilters::count() const
{
    const std::array inForce{
        city.has_value(), employerGroup.has_value(), roleId.has_value(), jobType.has_value(), remoteOnly};
    return static_cast<int>(std::ranges::count(inForce, true));
}

size_t qHash(const MarketJobFilters &filters, size_t seed)
{
    // Unset filters hash as a null string. A collision with a set but empty one is harmless, since
    // operator== still tells them apart.
    const QString none;
    return qHashMulti(seed, filters.city.value_or(none), filters.employerGroup.value_or(none),
        filters.roleId.value_or(none), filters.jobType.value_or(none), filters.remoteOnly);
}
