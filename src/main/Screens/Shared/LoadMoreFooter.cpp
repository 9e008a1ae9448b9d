/*
 * Draws the button that asks for a list's next page, disabled while a page is loading.
 */
#include "Screens/Shared/LoadMoreFooter.h"

#include "Design/Kit.h"

using namespace ui;

View loadMoreButton(Flag shown, Flag loading, Action more, Text title)
{
    const Phrase loadingWords = text("加载中…", "Loading…"), moreWords = text("加载更多", "Load More");
    // Decided once, when the button is built: a bound title counts as the caller's own even while
    // it is empty.
    const bool ownTitle = !title.isConstant() || !title().isEmpty();
    const Text words = [=] { return loading() ? loadingWords() : ownTitle ? title() : moreWords(); };
    return when(shown,
        secondaryButton(words)
            .onClick(std::move(more))
            .disabled(loading)
            .padding(0, Theme::Space::medium)
            .fillWidth(Align::Center));
}
