/*
 * Runs both ways of signing in as coroutines and publishes their progress through properties that
 * the form reads. The code path goes from requestCode(), which sets `sent`, to verifyCode(), which
 * closes the login sheet; the browser path fetches a handoff, opens its page and polls. `busy`
 * marks the first path and `pendingSocial` the second, and canSubmit() needs both to be clear.
 */
#include "Screens/SignIn/SignInModel.h"

#include "Core/Activity.h"
#include "Core/Clock.h"
#include "Design/Links.h"
#include "Platform/Clipboard.h"
#include "Screens/SignIn/HandoffPolling.h"
#include "Session/Workspace.h"

#include <QScopeGuard>

namespace {

constexpr qsizetype shortestCode = 4;
constexpr qsizetype longestCode = 6;
constexpr int secondsBetweenCodes = 60;

// Walks whole code points, so a digit outside the basic plane is not split into surrogates. "12
// 34-567" gives "1234567", of which editCode() keeps "123456".
QString digitsOf(const QString &typed)
{
    QString digits;
    for (const char32_t character : typed.toUcs4()) {
        if (isNumeral(character))
            digits += QStringView(QChar::fromUcs4(character));
    }
    return digits;
}

} // namespace

bool SignInModel::canSubmit() const
{
    // Asking for a code needs only an idle model; verifying also needs four digits, so "123" is
    // refused and "1234" passes.
    return isIdle() && (!sent.value() || characterCount(code.value()) >= shortestCode);
}

void SignInModel::chooseRegion(LoginRegion region)
{
    loginRegion = region;
    error = Phrase();
}

void SignInModel::editIdentifier(const QString &typed)
{
    email = typed;
    error = Phrase();
}

void SignInModel::editCode(const QString &typed)
{
    code = firstCharacters(digitsOf(typed), longestCode);
    error = Phrase();
}

void SignInModel::proceed()
{
    if (canSubmit())
        submit(sent);
}

void SignInModel::changeIdentifier()
{
    sent = false;
    code = QString();
    error = Phrase();
    statusNotice = Phrase();
}

void SignInModel::submit(bool verify)
{
    if (busy)
        return;
    statusNotice = Phrase();
    runToTheEnd(reportingTo(error, verify ? verifyCode() : requestCode()));
}

Task<> SignInModel::requestCode()
{
    const BusyScope requesting(busy);
    const LoginRegion region = loginRegion;
    co_await app.api.authenticate(email, std::nullopt, region);

    // The tabs stay usable meanwhile, but the code is only good for the region that it was sent in.
    loginRegion = region;
    sent = true;
    statusNotice = isByPhone() ? text("短信验证码已发送，请查收手机。", "Verification SMS sent to your phone.")
                               : text("验证码已发送，请查收邮箱。", "Verification code sent to your email.");
    // Runs in its own slot, so this coroutine ends and gives up `busy` without waiting out the 60
    // seconds.
    m_countdown.start(countDown());
}

Task<> SignInModel::verifyCode()
{
    const BusyScope verifying(busy);
    co_await app.api.authenticate(email, code.value(), loginRegion);
    // Reached only when authenticate() did not throw, so a refused code leaves the sheet open.
    app.showLogin = false;
}

Task<> SignInModel::countDown()
{
    for (countdown = secondsBetweenCodes; countdown > 0; countdown = countdown - 1)
        co_await sleepFor(1s);
}

void SignInModel::startSocialSignIn(SocialProvider provider)
{
    // Cancelled first because both attempts share the pending fields, which the guard of the
    // earlier one clears as it ends.
    cancelSocialSignIn();
    statusNotice = Phrase();
    m_socialTask.start(reportingTo(error, signInThroughBrowser(provider)));
}

void SignInModel::reopenBrowser() const
{
    if (const std::optional<QUrl> page = pendingURL)
        followLink(*page);
}

void SignInModel::copyLink() const
{
    if (const std::optional<QUrl> page = pendingURL)
        copyToClipboard(page->toString(QUrl::FullyEncoded));
}

Task<> SignInModel::signInThroughBrowser(SocialProvider provider)
{
    pendingSocial = provider;
    // Clears the fields on every way out, exceptions included; a leftover `pendingSocial` would
    // keep canSubmit() false.
    const QScopeGuard backToIdle([this] {
        browserFailed = false;
        pendingURL = std::nullopt;
        pendingSocial = std::nullopt;
    });

    const BrowserHandoff handoff = co_await app.api.startBrowserHandoff(provider);
    const QUrl page = connectURL(provider, handoff.handoff);
    pendingURL = page;
    if (!followLink(page)) {
        error = text("无法自动打开系统浏览器，请手动复制链接完成授权。",
            "Could not open your browser automatically. Please open the link manually.");
        browserFailed = true;
    }
    // Polled even when no browser opened, since the user can still finish through the copied link.
    co_await pollHandoff(&app, handoff);
}
