/*
 * Builds the sign-in column from small view functions that keep no state of their own and read
 * everything from one SignInModel. The model's `sent` flag picks the stage: heading, inputs and
 * resend row all switch on it, so they change together when a code goes out or the user steps
 * back. Presses go to the model through proceed(), resendCode() and changeIdentifier(), and labels
 * given as functions read its properties when they are evaluated. The views hold on to the model
 * pointer, so the model has to outlive them.
 */
#include "Screens/SignIn/SignInForm.h"

#include "Design/Kit.h"
#include "Screens/Shared/WebPages.h"
#include "Screens/SignIn/BrowserSignIn.h"
#include "Screens/SignIn/SignInFields.h"
#include "Session/Workspace.h"

using namespace ui;

namespace {

View heading(Text title, View subtitle)
{
    const View headline = label(title).font(Theme::Type::display, Weight::Semibold).tracking(-0.4).role(Role::Heading);
    return column(
        {headline, subtitle.font(Theme::Type::headline).lineSpacing(Theme::Type::paragraphLines).color(Theme::muted)})
        .spacing(Theme::Space::control);
}

View welcomeHeading()
{
    return heading(text("欢迎使用 Quorvanta", "Welcome to Quorvanta"),
        label(text("登录 Quorvanta 会员账号，同步简历、岗位与面试实时提词。",
                  "Sign in to your Quorvanta account to sync resumes, jobs, and interview live prompts."))
            .maxWidth(Theme::Size::signInWelcome));
}

View codeHeading(SignInModel *model)
{
    // Trimmed for display only; the model's value stays as typed. Eliding in the middle leaves
    // both the start and the end of a long address readable.
    const View recipient = column({
        label(text("验证码已发送至", "We sent a verification code to")),
        label([=] { return trimmed(model->email.value()); }).weight(Weight::Medium).color(Theme::ink).elideMiddle(),
    });
    return heading(text("输入验证码", "Enter verification code"), recipient.spacing(Theme::Space::nudge));
}

View orSeparator()
{
    const View line = rectangle(Theme::border).height(Theme::Size::hairline);
    return row({line, label(text("或", "or")).font(Theme::Type::small).color(Theme::muted), line})
        .spacing(Theme::Space::card)
        .padding(0, Theme::Space::small);
}

// Busy is tested first, so a running request reads as processing in either stage. After that
// `sent` decides between verifying and requesting, and only the request title depends on whether
// the region uses a phone.
Phrase submitTitle(const SignInModel &model)
{
    if (model.busy)
        return text("请稍候…", "Processing…");
    if (model.sent)
        return text("验证并登录", "Verify & Sign In");
    return model.isByPhone() ? text("获取短信验证码", "Continue with Phone")
                             : text("使用邮箱继续", "Continue with Email");
}

View submitButton(SignInModel *model)
{
    // Title and enabled state are functions over the model, not values fixed when the button is
    // built. canSubmit() is false while busy, so the button is disabled for as long as the spinner
    // shows.
    return row({when(model->busy, spinner()), label([=] { return submitTitle(*model); })})
        .spacing(Theme::Space::small)
        .font(Theme::Type::headline, Weight::Semibold)
        .color(Theme::background)
        .fillWidth(Align::Center)
        .minHeight(Theme::Size::signInButton)
        .background(Theme::ink.onHover(Theme::ink.opacity(0.85)), Theme::Radius::card)
        .onClick([=] { model->proceed(); })
        .enabled([=] { return model->canSubmit(); });
}

Phrase resendTitle(int secondsLeft)
{
    // At 60 this gives "Resend in 60s"; at 0 the plain title returns, which is the same limit at
    // which canResend() begins to allow a press.
    return secondsLeft > 0 ? text("%1 秒后重发", "Resend in %1s").arg(secondsLeft)
                           : text("重新发送验证码", "Resend code");
}

View resendRow(SignInModel *model)
{
    const Flag isByPhone = [=] { return model->isByPhone(); };
    const View change = label(either(isByPhone, text("更换手机号", "Change phone"), text("更换邮箱", "Change email")))
                            .color(Theme::muted.onHover(Theme::ink))
                            .onClick([=] { model->changeIdentifier(); });
    // The countdown is enforced here, through canResend(); submit() itself looks only at busy.
    const View resend = label([=] { return resendTitle(model->countdown); })
                            .monospacedDigits()
                            .onClick([=] { model->resendCode(); })
                            .enabled([=] { return model->canResend(); });
    return row({change, spacer(), resend}).font(Theme::Type::callout).padding(0, Theme::Space::nudge, 0, 0);
}

View card(SignInModel *model)
{
    // Until a code is sent the first slot holds browser sign-in, separator and identifier;
    // afterwards the code field replaces all three. The error line and the submit button belong to
    // both stages.
    const View content = column({
        when(model->sent, codeInput(model), group({browserSignIn(model), orSeparator(), identifierInput(model)})),
        noticeLine(model->error, Theme::Type::callout),
        submitButton(model),
        when(model->sent, resendRow(model)),
        when(notEmpty(model->statusNotice), label(model->statusNotice).font(Theme::Type::small).color(Theme::muted)),
    });
    return content.spacing(Theme::Space::medium);
}

View webLink(Text title, QStringView page)
{
    return linkedTo(page, label(title).underline().color(Theme::muted.onHover(Theme::ink)));
}

View agreementLine()
{
    // Split into pieces so that only the two document names carry links.
    const Views words{
        label(text("登录即表示同意", "By continuing you agree to our")),
        webLink(text("服务条款", "Terms"), WebPage::terms),
        label(text("和", "and")),
        webLink(text("隐私政策", "Privacy Policy"), WebPage::privacy),
    };
    return flow(words, Theme::Space::tight, Theme::Space::nudge)
        .align(Align::Center)
        .font(Theme::Type::small)
        .color(Theme::muted)
        .fillWidth(Align::Center);
}

/// Said where the user signs in, since nothing else would tell them why the next start asks again.
View keyringNote(Workspace &app)
{
    const View note = label(text("此桌面没有密钥环：下次启动时需要重新登录。",
                                "This desktop has no keyring: you will be asked to sign in again next time."))
                          .font(Theme::Type::small)
                          .color(Theme::muted)
                          .textAlign(Align::Center)
                          .fillWidth(Align::Center)
                          .padding(0, Theme::Space::control, 0, 0);
    // The workspace is captured by reference, so it must outlive this view.
    return when([&app] { return !app.hasKeyring.value(); }, note);
}

} // namespace

View signInForm(SignInModel *model)
{
    return column({
        brandBadge(Theme::Size::signInBadge),
        gap(Theme::Space::sheet),
        when(model->sent, codeHeading(model), welcomeHeading()),
        gap(Theme::Space::roomy),
        column({dismissibleErrorBanner(model->app.signInNotice), card(model)}).spacing(Theme::Space::medium),
        gap(Theme::Space::sheet),
        agreementLine(),
        keyringNote(model->app),
    });
}
