#include "Design/Engine/Extent.h"

#include <set>

namespace ui {
namespace {

/// Raises the claims of one priority with up to `spare` points, and returns what is left.
int raise(const QList<Claim> &claims, int priority, int spare, QList<int> &lengths)
{
    const auto growth = [&](const Claim &claim, int level) {
        const Extent &extent = claim.extent;
        return claim.priority == priority ? std::max(0, std::min(level, extent.max) - extent.min) : 0;
    };
    const auto cost = [&](int level) {
        qint64 sum = 0;
        for (const Claim &claim : claims)
            sum += growth(claim, level);
        return sum;
    };

    int level = 0;
    for (int step = unbounded / 2; step > 0; step /= 2) {
        if (cost(level + step) <= spare)
            level += step;
    }
    spare -= static_cast<int>(cost(level));
    for (qsizetype i = 0; i < claims.size(); ++i) {
        // What does not divide evenly goes to the first ones that can still grow.
        const int extra = std::min(spare, growth(claims[i], level + 1) - growth(claims[i], level));
        lengths[i] += growth(claims[i], level) + extra;
        spare -= extra;
    }
    return spare;
}

} // namespace

QList<int> share(const QList<Claim> &claims, int room)
{
    Extent total;
    for (const Claim &claim : claims)
        total = total + claim.extent;

    QList<int> lengths;
    lengths.reserve(claims.size());
    for (const Claim &claim : claims)
        lengths.append(room == total.ideal ? claim.extent.ideal : claim.extent.min);
    if (room == total.ideal || room <= total.min)
        return lengths;

    std::set<int, std::greater<>> priorities;
    for (const Claim &claim : claims)
        priorities.insert(claim.priority);
    int spare = room - total.min;
    for (const int priority : priorities)
        spare = raise(claims, priority, spare, lengths);
    return lengths;
}

QPointF fractions(Align alignment)
{
    // The enumerators run through a three by three grid, row by row.
    const auto cell = std::div(static_cast<int>(alignment), 3);
    return {cell.rem / 2.0, cell.quot / 2.0};
}

QRect aligned(QSize size, QRect room, Align alignment)
{
    const QPointF shift = fractions(alignment);
    const QSize spare = room.size() - size;
    const QPoint offset(static_cast<int>(spare.width() * shift.x()), static_cast<int>(spare.height() * shift.y()));
    return {room.topLeft() + offset, size};
}

} // namespace ui
