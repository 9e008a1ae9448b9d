/*
 * Holds the loaded earnings and runs the two payout account actions as coroutines. Either action
 * claims `connectBusy` before it starts, and a scope guard in the coroutine gives it back, so
 * onboarding and refreshing exclude each other. Failures are caught inside the coroutines and end
 * as text in the host page's banner.
 */
#include "Screens/Stories/Earnings/EarningsModel.h"

#include "Core/Activity.h"
#include "Core/Phrase.h"
#include "Data/StoryRepository.h"
#include "Design/Links.h"
#include "Session/Workspace.h"

EarningsModel::EarningsModel(Workspace &app, QProperty<Phrase> &errorMessage, QProperty<Phrase> &infoMessage)
    : app(app), m_errorMessage(errorMessage), m_infoMessage(infoMessage)
{}

void EarningsModel::received(const StoryEarnings &loaded)
{
    earnings = loaded;
    // The account's own country wins. Otherwise a selection that is on offer stays, and one that
    // is not gives way to the first: "US" with DE and FR offered becomes "DE". An empty offer
    // changes nothing.
    if (loaded.country && !loaded.country->isEmpty())
        selectedConnectCountry = *loaded.country;
    else if (!loaded.countries.isEmpty() && !loaded.countries.contains(selectedConnectCountry.value()))
        selectedConnectCountry = loaded.countries.first();
}

void EarningsModel::startOnboarding()
{
    // Taken before the first wait, so that a second press finds it taken.
    if (connectBusy.value())
        return;
    connectBusy = true;
    m_errorMessage = Phrase();
    tasks.start(onboard());
}

void EarningsModel::refreshAccount()
{
    if (connectBusy.value())
        return;
    connectBusy = true;
    m_errorMessage = Phrase();
    tasks.start(refresh());
}

Task<> EarningsModel::onboard()
{
    // Runs on success, on failure and on the early return; otherwise both buttons would stay
    // disabled.
    const QScopeGuard idle([this] { connectBusy = false; });
    const QString country = selectedConnectCountry.value().isEmpty() ? u"US"_s : selectedConnectCountry.value();
    try {
        const QUrl page = co_await app.api.repository.stories().onboard(country);
        if (!followLink(page)) {
            m_errorMessage = text("无法打开浏览器。请检查系统的默认浏览器设置后重试。",
                "Could not open the browser. Check the default web browser in your system settings, then try again.");
            // Leaves before the confirmation, which would claim that a page had opened.
            co_return;
        }
        m_infoMessage = text("已在浏览器打开 Stripe 收款认证页面，完成后请点击「刷新状态」。",
            "Opened Stripe onboarding in browser. Click Refresh Status when done.");
    } catch (const std::exception &failure) {
        m_errorMessage = phraseOf(failure);
    }
}

Task<> EarningsModel::refresh()
{
    const QScopeGuard idle([this] { connectBusy = false; });
    try {
        const StoryRepository stories = app.api.repository.stories();
        // The account is looked at first, so that the earnings loaded next can reflect it. If
        // either call throws, the earlier earnings stay on show.
        co_await stories.refreshConnect();
        earnings = co_await stories.earnings(0);
        m_infoMessage = text("收款账户状态已刷新。", "Payout account status refreshed.");
    } catch (const std::exception &failure) {
        m_errorMessage = phraseOf(failure);
    }
}
