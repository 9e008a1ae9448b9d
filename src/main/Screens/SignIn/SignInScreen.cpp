#include "Screens/SignIn/SignInScreen.h"

#include "Design/Kit.h"
#include "Screens/Shared/WithModel.h"
#include "Screens/SignIn/SignInForm.h"
#include "Screens/SignIn/SignInHero.h"
#include "Screens/SignIn/SignInTopBar.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

/// The form with its margins, at least `minHeight` tall, and the language and appearance controls in its top corner.
View framedForm(View form, int topBarInset, Bound<int> minHeight = 0)
{
    return form.maxWidth(Theme::Size::signInForm)
        .padding(Theme::Space::vast, Theme::Space::wide, Theme::Space::vast, Theme::Space::page)
        .fillWidth(Align::Center)
        .minHeight(std::move(minHeight))
        .overlay(signInTopBar().padding(0, topBarInset, Theme::Space::wide, 0), Align::TopTrailing);
}

/// The form in the middle of the room offered. It scrolls where that is too low.
View formColumn(View form, int topBarInset)
{
    const State<QSize> room;
    return scroll(framedForm(form, topBarInset, [room] { return room->height(); })).readSize(room);
}

View cancelButton(Workspace &app)
{
    return label(text("取消", "Cancel"))
        .font(Theme::Type::callout)
        .color(Theme::muted.onHover(Theme::ink))
        .onClick([&app] { app.showLogin = false; })
        .fillWidth(Align::Center)
        .padding(0, Theme::Space::medium, 0, 0);
}

} // namespace

View signInScreen(Workspace &app)
{
    const View form = withModel(signInForm, app);
    return row({formColumn(form, Theme::Space::roomy),
                   signInHero().padding(0, Theme::Space::card, Theme::Space::card, Theme::Space::card)})
        .background(Theme::background);
}

View signInSheet(Workspace &app)
{
    const View form = column({withModel(signInForm, app), cancelButton(app)});
    // As tall as the form where the window has room for it; the sheet is kept within the window and scrolls there.
    return scroll(framedForm(form, Theme::Space::pane)).width(Theme::Size::Sheet::narrow);
}
