#pragma once

#include "Design/Kit/View.h"

class StoriesModel;

// The creator's earnings, around the studio's list of stories; each absent until the earnings have come.

/// The four balances and the payout account.
ui::View earningsSummary(StoriesModel *model);
ui::View transferHistory(StoriesModel *model);
ui::View salesLedger(StoriesModel *model);
/// "$19.99", "$-1.50".
QString dollars(qint64 cents);
