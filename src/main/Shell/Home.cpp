#include "Shell/Home.h"

#include "Design/Kit.h"
#include "Screens/Sidebar/Sidebar.h"
#include "Screens/SignIn/SignInScreen.h"
#include "Session/Workspace.h"
#include "Shell/ContentArea.h"

using namespace ui;

namespace {

constexpr double cardRadius = Theme::Radius::large;
constexpr int cardMargin = Theme::Space::small;
/// A keyring that answers at once, as most do, shows the workspace without the splash flashing by first.
constexpr std::chrono::milliseconds splashDelay(250);

View splash()
{
    return column({quorvantaMark(Theme::Size::startMark), spinner(Theme::Size::startSpinner)})
        .spacing(Theme::Space::large)
        .align(Align::Center)
        .fill();
}

/// A card beside the sidebar, and the whole window without it.
View contentCard(Workspace &app)
{
    const Number inset = animated(either(app.sidebarCollapsed, 0.0, 1.0));
    return contentArea(app)
        .clipped(cardRadius)
        .background(Theme::background, cardRadius)
        .border(either(app.sidebarCollapsed, Theme::clear, Theme::border))
        .shadow(either(app.sidebarCollapsed, Theme::clear, Theme::cardShadow), 6, 1)
        .cornerRadius([=] { return cardRadius * inset(); })
        .padding([=] { return QMargins(0, cardMargin, cardMargin, cardMargin) * inset(); });
}

View mainWorkspaceShell(Workspace &app)
{
    return row({sidebar(app).revealed(isNot(app.sidebarCollapsed), Align::Leading), contentCard(app)})
        .background(Theme::sidebar);
}

} // namespace

View home(Workspace &app)
{
    // Built anew for each user, so that no screen carries anything over from one account to the next.
    const View account = whenSome(
        app.userID, [&app](const QString &) { return mainWorkspaceShell(app); },
        [&app] { return signInScreen(app).fill(); });
    return layers({when(app.booting, afterAMoment(splashDelay, splash()), account)})
        .fill()
        .background(Theme::background)
        .sheet(app.showLogin, [&app] { return signInSheet(app); });
}
