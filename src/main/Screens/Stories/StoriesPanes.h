#pragma once

#include "Core/Phrase.h"
#include "Design/Kit/View.h"

class StoriesModel;

/// The story market: search, filters and the cards, with the reader beside them once a story is open.
ui::View marketPane(StoriesModel *model);
/// The story open in the market.
ui::View storyReaderPane(StoriesModel *model);
/// The author's own stories, earnings and blocked authors.
ui::View studioPane(StoriesModel *model);
/// "第 2 轮" or "Round 2".
Phrase roundTitle(qsizetype number);
