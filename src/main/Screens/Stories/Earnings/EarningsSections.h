#pragma once

#include "Design/Kit/View.h"
#include "Screens/Stories/Earnings/EarningsModel.h"

// The studio's earnings sections. Each is absent while the earnings are, and the two lists while they are empty.

/// The four balances and the payout account card: for the top of the studio.
ui::View earningsSummary(EarningsModel *model);
/// The payouts made: after the author's stories.
ui::View transferHistory(EarningsModel *model);
/// The sales and refunds: after the transfer history.
ui::View salesLedger(EarningsModel *model);

/// The texts of the card, apart for their rules.
QString shareLine(const StoryEarnings &earnings);
/// The held amount, else the orders not settled yet, else nothing.
QString statusLine(const StoryEarnings &earnings);
/// A ledger amount with its sign: "+$3.29", "-$2.50".
QString signedDollars(qint64 cents);
