/*
 * Combines the feed, the display settings and the toolbar's state into the values that the view
 * and the window follow. They are worked out on each call and not stored, so nothing has to be
 * kept in step.
 */
#include "Screens/Prompt/PromptModel.h"

#include "Design/Links.h"
#include "Platform/Clipboard.h"
#include "Platform/Configuration.h"
#include "Screens/Prompt/PromptMetrics.h"

using namespace PromptMetrics;

PromptModel::PromptModel(Feed &feed)
    : feed(feed), m_sources(watch([&feed] { return feed.hasSource(); }, [this](bool) { settleToolbar(); }))
{}

bool PromptModel::expanded() const
{
    return tools.revealed || tools.palette || (feed.needsPairing() && !feed.isUntouched());
}

Reading PromptModel::reading() const
{
    // The width leaves out the same margins and paddings that the view puts around the text; if
    // the two differed, lines would be broken for the wrong width.
    return {.question = feed.question,
        .answer = feed.answer,
        .revision = feed.revision,
        .size = display.size(),
        .ink = display.ink(),
        .width = panelWidth - 2 * backdropMargin - textPadding.left() - textPadding.right()};
}

QColor PromptModel::paper() const
{
    return isDarkInk(display.ink()) ? Qt::white : Qt::black;
}

QColor PromptModel::backdrop() const
{
    QColor color = paper();
    color.setAlphaF(isTranslucent ? float(display.shade()) : 1);
    return color;
}

void PromptModel::settleToolbar()
{
    if (feed.hasSource())
        tools.schedule();
}

void PromptModel::pasteCode()
{
    feed.connect(clipboardText());
}

void PromptModel::openWebInterview()
{
    followLink(configuration().webPage(u"/interview/live"_s));
}
