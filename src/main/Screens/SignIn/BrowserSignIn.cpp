/*
 * Shows one of two faces, picked by `pendingSocial`: empty gives the provider buttons, a provider
 * gives the card that waits for it. A button only calls `startSocialSignIn`; the switch follows
 * from the model's state, and cancelling goes through the model too. What the card offers depends
 * on what the model holds, a pending address or a failed browser.
 */
#include "Screens/SignIn/BrowserSignIn.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

// The buttons follow `busy`, so a second sign-in cannot begin from here while the model is at
// work.
View socialButton(SignInModel *model, SocialProvider provider, View mark, Text title)
{
    return row({mark, label(title)})
        .spacing(Theme::Space::control)
        .font(Theme::Type::headline, Weight::Medium)
        .fillWidth(Align::Center)
        .minHeight(Theme::Size::signInButton)
        .background(Theme::surface.onHover(Theme::subtle), Theme::Radius::card)
        .border(Theme::border.onHover(Theme::borderStrong))
        .onClick([=] { model->startSocialSignIn(provider); })
        .disabled(model->busy);
}

View socialButtons(SignInModel *model)
{
    return group({
        socialButton(model, SocialProvider::google, artIcon("GoogleMark", Theme::Size::socialMark, "g.circle.fill"),
            text("通过 Google 继续", "Continue with Google")),
        socialButton(model, SocialProvider::apple, icon("apple.logo", Theme::Type::title3),
            text("通过 Apple 继续", "Continue with Apple")),
    });
}

// Copying the link is offered only once the browser has failed; reopening does not depend on that.
View pageButtons(SignInModel *model)
{
    return group({
        secondaryButton(text("重新打开浏览器", "Reopen Browser")).onClick([=] { model->reopenBrowser(); }),
        when(model->browserFailed, secondaryButton(text("复制链接", "Copy Link")).onClick([=] { model->copyLink(); })),
    });
}

View waitingCard(SignInModel *model, SocialProvider provider)
{
    // Any provider but Google is written as Apple, so a third one would need its own case here.
    const Phrase title = text("正在等待浏览器完成 %1 授权…", "Waiting for %1 sign-in in your browser…")
                             .arg(provider == SocialProvider::google ? "Google" : "Apple");
    const Phrase hint = text("请在已打开的系统浏览器页面中确认授权，完成后将自动登录。",
        "Complete authorization in the opened browser tab to return automatically.");
    // Reopening and copying need an address, so they wait for `pendingURL`; Cancel is there from
    // the start.
    const View buttons = row({
        when([=] { return model->pendingURL.value().has_value(); }, pageButtons(model)),
        secondaryButton(text("取消", "Cancel")).onClick([=] { model->cancelSocialSignIn(); }),
    });
    const View content = column({
        row({spinner(), label(title).font(Theme::Type::body, Weight::Medium)}).spacing(Theme::Space::control),
        label(hint).font(Theme::Type::small).color(Theme::muted),
        buttons.spacing(Theme::Space::control),
    });
    return content.spacing(Theme::Space::control)
        .padding(Theme::Space::card)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

} // namespace

View browserSignIn(SignInModel *model)
{
    return whenSome(
        model->pendingSocial, [=](SocialProvider provider) { return waitingCard(model, provider); },
        socialButtons(model));
}
