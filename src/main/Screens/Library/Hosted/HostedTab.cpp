/*
 * Builds a full-size empty state that names the screen it stands in for.
 */
#include "Screens/Library/Hosted/HostedTab.h"

#include "Design/Kit.h"

using namespace ui;

View notYetAvailable(Text name)
{
    const Phrase subtitle = text("此版本尚未包含「%1」。", "This version does not include %1 yet.");
    // The name is read inside the subtitle's lambda, so it is current at each evaluation.
    return emptyState({
                          .title = text("暂未开放", "Not Available Yet"),
                          .subtitle = [=] { return subtitle.arg(name()); },
                          .artwork = DesktopEmptyArtwork::documents,
                      })
        .fill();
}
