/*
 * Stacks two layers in the same room and lets `app.section` decide which one shows: the chat with
 * its right panel, or another section. The chat layer measures its own area, and from that width
 * come both the padding that keeps the chat clear of the panel and the panel's width. Two animated
 * numbers drive these, so chat and panel move together.
 */
#include "Shell/ContentArea.h"

#include "Design/Kit.h"
#include "Screens/Panel/RightArtifactPanel.h"
#include "Session/Workspace.h"
#include "Shell/ScreenTable.h"

using namespace ui;

namespace {

/// All the room there is and no more, whatever the content would need.
constexpr Frame wholeRoom{.minWidth = 0, .maxWidth = unbounded, .minHeight = 0, .maxHeight = unbounded};

View panelColumn(Workspace &app, const Flag &isPresent)
{
    const View panel = [&app] { return rightArtifactPanel(app).frame(wholeRoom); };
    return row({when(isNot(app.rightPanelExpanded), divider()), when(isPresent, panel)})
        .fill()
        .background(Theme::background);
}

/// The panel lies over the room that the chat leaves, and grows over the chat when it expands: squeezing the chat
/// to nothing instead would wrap its text anew and lose its scroll position.
View chatLayer(Workspace &app, const Flag &chatActive)
{
    const State<QSize> area;
    const Number opening = animated(either(app.rightPanelOpen, 1.0, 0.0));
    const Number expanding = animated([&app] { return app.rightPanelOpen && app.rightPanelExpanded ? 1.0 : 0.0; });
    // An area of 1000 with a chat of 440 leaves 560; an area narrower than the chat leaves 0, not
    // a negative width.
    const auto besideChat = [=] { return std::max(0, area->width() - chatColumnWidth(area->width())); };

    const View chat = layers({screenOf(WorkspaceSection::chat, app)})
                          .frame(wholeRoom)
                          .padding([=] { return QMargins(0, 0, qRound(opening() * besideChat()), 0); })
                          .opacity([=] { return 1 - expanding(); })
                          .visible([=] { return expanding() < 1; });
    // Asks the animation, not `rightPanelOpen`, so that the panel keeps its content until it has
    // finished closing.
    const Flag hasPanel = [=] { return chatActive() && opening() > 0; };
    const auto panelWidth = [=] { return qRound(std::lerp(besideChat(), area->width(), expanding())); };
    const View panel = panelColumn(app, hasPanel).width(panelWidth).revealed(app.rightPanelOpen, Align::Trailing);
    return layers({chat, panel}).align(Align::Trailing).frame(wholeRoom).readSize(area).visible(chatActive);
}

View sectionLayer(Workspace &app)
{
    return switchOn(app.section, [&app](WorkspaceSection section) {
        // Empty for the chat, which `chatLayer` already shows: building it here would make a
        // second one.
        return section == WorkspaceSection::chat ? View() : screenOf(section, app).fill();
    });
}

} // namespace

View contentArea(Workspace &app)
{
    const Flag chatActive = [&app] { return app.section.value() == WorkspaceSection::chat; };
    return layers({chatLayer(app, chatActive), sectionLayer(app)}).frame(wholeRoom);
}

int chatColumnWidth(int areaWidth)
{
    constexpr double share = 0.44;
    constexpr int widest = Theme::Size::chatColumn;
    constexpr int roomyArea = Theme::Size::roomyContentArea;
    const int narrowest = areaWidth >= roomyArea ? Theme::Size::chatColumnRoomy : Theme::Size::chatColumnNarrow;
    // An area of 1000 asks for 440, which the bounds may then change. `std::clamp` needs
    // `narrowest` to be no greater than `widest`, so `chatColumn` must not drop below either
    // minimum.
    return std::clamp(qRound(share * areaWidth), narrowest, widest);
}
