#pragma once

#include "Core/Record.h"

/// A creator's statement: totals, terms, the state of the payout account, sales and payouts.
struct StoryEarnings {
    /// A line of the sales ledger; its amounts are in cents.
    struct Entry {
        QString id, title, channel, createdAt, reason;
        qint64 creatorDelta = 0, netDelta = 0, platformDelta = 0;

        bool operator==(const Entry &) const = default;
    };

    /// A payout.
    struct Transfer {
        QString id, status, period;
        qint64 amountCents = 0, reversedCents = 0;

        bool operator==(const Transfer &) const = default;
    };

    qint64 earnedCents = 0, pendingCents = 0, eligibleCents = 0, processingCents = 0, transferredCents = 0;
    std::optional<qint64> heldCents;
    qint64 creatorBps = 0;       ///< The creator's share of a sale, in basis points.
    qint64 minimumCents = 0;     ///< The threshold of automatic payouts.
    qint64 awaitingProceeds = 0; ///< Orders that their sales channel has not settled yet.
    bool connected = false, ready = false, transfersEnabled = false;
    std::optional<QString> country;
    QStringList countries;
    QList<Entry> transactions;
    QList<Transfer> transfers;

    bool operator==(const StoryEarnings &) const = default;
};
BOOST_DESCRIBE_STRUCT(
    StoryEarnings::Entry, (), (id, title, channel, createdAt, reason, creatorDelta, netDelta, platformDelta))
BOOST_DESCRIBE_STRUCT(StoryEarnings::Transfer, (), (id, status, period, amountCents, reversedCents))
BOOST_DESCRIBE_STRUCT(StoryEarnings, (),
    (earnedCents, pendingCents, eligibleCents, processingCents, transferredCents, heldCents, creatorBps, minimumCents,
        awaitingProceeds, connected, ready, transfersEnabled, country, countries, transactions, transfers))
