/*
 * Lays out a banner's parts in one row that measures its own width and moves the buttons from
 * beside the words to beneath them when it is narrow.
 */
#include "Design/Controls/BannerRow.h"

#include "Design/Kit/Conditions.h"
#include "Design/Kit/Stacks.h"

namespace ui {
namespace {

constexpr int narrowestSingleRow = 460;
constexpr int buttonGap = 8;

} // namespace

View bannerRow(BannerParts parts, int spacing)
{
    return [parts = std::move(parts), spacing] {
        const State<bool> isNarrow;
        // The buttons stand in two places under opposite conditions, so one copy shows at a time:
        // at a width of 459 under the words, at 460 beside them.
        return row({
                       parts.symbol,
                       column({parts.words, when(isNarrow, parts.buttons)}).spacing(buttonGap).fillWidth(),
                       when(isNot(isNarrow), parts.buttons),
                       parts.dismiss,
                   })
            .spacing(spacing)
            .role(Role::Alert)
            .onSize([isNarrow](QSize size) { isNarrow.set(size.width() < narrowestSingleRow); });
    };
}

} // namespace ui
