#include "Shell/ContentArea.h"

#include "Design/Kit.h"
#include "Session/Workspace.h"
#include "Shell/ScreenTable.h"

using namespace ui;

namespace {

/// All the room there is and no more, whatever the content would need.
constexpr Frame wholeRoom{.minWidth = 0, .maxWidth = unbounded, .minHeight = 0, .maxHeight = unbounded};

View panelColumn(Workspace &app, const Flag &isPresent)
{
    const View panel = [&app] { return ScreenTable::rightPanel(app).frame(wholeRoom); };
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
    const auto besideChat = [=] { return std::max(0, area->width() - chatColumnWidth(area->width())); };

    const View chat = layers({ScreenTable::section(app, WorkspaceSection::chat)})
                          .frame(wholeRoom)
                          .padding([=] { return QMargins(0, 0, qRound(opening() * besideChat()), 0); })
                          .opacity([=] { return 1 - expanding(); })
                          .visible([=] { return expanding() < 1; });
    const View panel = panelColumn(app, [=] {
        return chatActive() && opening() > 0;
    }).width([=] {
          return qRound(std::lerp(besideChat(), area->width(), expanding()));
      }).revealed(app.rightPanelOpen, Align::Trailing);
    return layers({chat, panel}).align(Align::Trailing).frame(wholeRoom).readSize(area).visible(chatActive);
}

View sectionLayer(Workspace &app)
{
    return switchOn(app.section, [&app](WorkspaceSection section) {
        return section == WorkspaceSection::chat ? View() : ScreenTable::section(app, section).fill();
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
    constexpr int widest = 460;
    const int narrowest = areaWidth >= 960 ? 380 : 320;
    return std::clamp(qRound(share * areaWidth), narrowest, widest);
}
