/*
 * Builds the earnings sections from a loaded StoryEarnings value, so the helpers take plain values
 * and need no fallback for missing data. Each public section goes through whenSome() on the
 * model's earnings, which hands the value to the builder once there is one. The model itself is
 * passed on only where something has to act or change: the country picker writes its selection,
 * and the two buttons start its actions and wait while `connectBusy` is set. Wording that depends
 * on the interface language comes from separate text functions.
 */
#include "Screens/Stories/Earnings/EarningsSections.h"

#include "Core/TextRules.h"
#include "Design/Kit.h"
#include "Screens/Shared/Dollars.h"

using namespace ui;

namespace {

constexpr qsizetype dateLength = 10;

// Pill wording, pill status and button title are chosen together, so they cannot disagree about
// the account.
struct AccountState {
    Phrase pill;
    QString status;
    Phrase action;
};

// The order matters: an account that is both ready and connected has to come out as ready, so
// `connected` here means set up only in part.
AccountState accountState(const StoryEarnings &earnings)
{
    if (earnings.ready)
        return {text("已就绪", "Ready"), u"completed"_s, text("管理收款账户 ↗", "Manage Payouts ↗")};
    if (earnings.connected)
        return {text("待完善信息", "Incomplete"), u"review"_s, text("继续完善认证 ↗", "Continue Setup ↗")};
    return {text("未绑定", "Not Connected"), u"draft"_s, text("绑定收款账户 ↗", "Connect Stripe ↗")};
}

View metric(const Phrase &title, qint64 cents)
{
    const View content = column({
        label(title).font(Theme::Type::small).color(Theme::muted),
        label(dollars(cents)).font(Theme::Type::title2, Weight::Bold).monospacedDigits().color(Theme::ink),
    });
    return content.spacing(Theme::Space::tight)
        .padding(Theme::Space::large)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View metrics(const StoryEarnings &earnings)
{
    const View cards = row({
        metric(text("累计收益", "Total Earned"), earnings.earnedCents),
        metric(text("待结算", "Pending"), earnings.pendingCents),
        metric(text("可提现", "Eligible"), earnings.eligibleCents),
        metric(text("已打款", "Transferred"), earnings.transferredCents),
    });
    return cards.spacing(Theme::Space::medium);
}

View countryPicker(EarningsModel *model, const StoryEarnings &earnings)
{
    // Returns an empty view when there is no choice to offer or the account is already ready,
    // which lets payoutCard() place the result in its row without a test.
    if (earnings.countries.isEmpty() || earnings.ready)
        return View();
    QList<Option> options;
    for (const QString &code : earnings.countries)
        options.append({code, verbatim(code)});
    // The picker is bound to the model's property, the same one that onboarding reads, so the
    // choice needs no handler here.
    return picker(options, model->selectedConnectCountry)
        .accessibleName(text("收款国家或地区", "Payout Country"))
        .width(Theme::Size::countryPicker);
}

View payoutCard(EarningsModel *model, const StoryEarnings &earnings)
{
    const AccountState state = accountState(earnings);
    // Must stay the same test as the first one in statusLine(): it colours that line as a warning
    // exactly when the text speaks of held money.
    const bool held = earnings.heldCents.value_or(0) >= 1;
    const View heading = row({
        label(text("创作者收款账户（Stripe Connect）", "Creator Payouts (Stripe Connect)"))
            .font(Theme::Type::headline, Weight::Semibold),
        wordedPill(state.pill, state.status),
    });
    const View words = column({
        heading.spacing(Theme::Space::small),
        label([earnings] { return shareLine(earnings); }).font(Theme::Type::small).color(Theme::muted),
        label([earnings] { return statusLine(earnings); })
            .font(Theme::Type::footnote)
            .color(held ? Theme::warning : Theme::muted),
    });
    // One condition serves both buttons, since the model lets only one of the two actions run at a
    // time.
    const Flag idle = isNot(model->connectBusy);
    const View onboarding =
        actionButton(earnings.ready ? ButtonVariant::Secondary : ButtonVariant::Brand, state.action, u"banknote"_s)
            .enabled(idle)
            .onClick([=] { model->startOnboarding(); });
    const View refresh = secondaryButton(text("刷新状态", "Refresh"), "arrow.clockwise").enabled(idle).onClick([=] {
        model->refreshAccount();
    });
    const View content = row({words.spacing(Theme::Space::nudge), spacer(Theme::Space::small),
        countryPicker(model, earnings), onboarding, refresh});
    return content.spacing(Theme::Space::control)
        .padding(Theme::Space::large)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

View sectionHeading(const Phrase &title)
{
    return label(title).font(Theme::Type::title3, Weight::Semibold);
}

View transferRow(const StoryEarnings::Transfer &transfer)
{
    // The reversed amount is positive and the wording supplies the minus, so 500 reads as a
    // reversal of "-$5.00". Without a reversal an empty view takes the place of the line.
    const View reversal = transfer.reversedCents >= 1
        ? label(text("退款冲回：-$%1", "Reversed: -$%1").arg(dollarFigure(transfer.reversedCents)))
              .font(Theme::Type::caption)
              .color(Theme::danger)
        : View();
    const View content = row({
        column({label(transfer.period).font(Theme::Type::body, Weight::Medium), reversal}).spacing(Theme::Space::nudge),
        spacer(),
        label(dollars(transfer.amountCents)).font(Theme::Type::body, Weight::Semibold).monospacedDigits(),
        statusPill(transfer.status, transfer.status),
    });
    return content.spacing(Theme::Space::small)
        .padding(Theme::Space::medium)
        .fillWidth()
        .desktopCard(Theme::Radius::medium);
}

View ledgerRow(const StoryEarnings::Entry &entry)
{
    const QString detail =
        entry.channel + u" · "_s + entry.reason + u" · "_s + firstCharacters(entry.createdAt, dateLength);
    // Only a negative change is coloured as a refund; zero shares the success colour, in line with
    // the plus that signedDollars() gives it.
    const bool refund = entry.creatorDelta < 0;
    const View content = row({
        column({
                   label(entry.title).font(Theme::Type::body, Weight::Medium).lineLimit(1),
                   label(detail).font(Theme::Type::caption).color(Theme::muted),
               })
            .spacing(Theme::Space::nudge),
        spacer(),
        label(signedDollars(entry.creatorDelta))
            .font(Theme::Type::body, Weight::Semibold)
            .monospacedDigits()
            .color(refund ? Theme::danger : Theme::success),
    });
    return content.spacing(Theme::Space::control)
        .padding(Theme::Space::medium)
        .fillWidth()
        .desktopCard(Theme::Radius::medium);
}

} // namespace

QString shareLine(const StoryEarnings &earnings)
{
    // Basis points divided by 100 give percent: 7000 becomes "70".
    const QString share = QString::number(earnings.creatorBps / 100);
    const QString threshold = dollars(earnings.minimumCents);
    // Each language has its whole sentence here, and the note about paused transfers is added to
    // either one only while transfers are disabled. The result is a finished string, so a change
    // of language shows only when the function is called again.
    if (isChineseInterface()) {
        return u"作者分成 "_s + share + u"% · 满 "_s + threshold + u" 自动结算打款"_s
            + (earnings.transfersEnabled ? QString() : u"（当前平台暂停自动打款）"_s);
    }
    return u"Creator share "_s + share + u"% · Auto-payout threshold "_s + threshold
        + (earnings.transfersEnabled ? QString() : u" (transfers paused)"_s);
}

QString statusLine(const StoryEarnings &earnings)
{
    // Held money hides the line about awaited orders. A missing `heldCents` counts as 0, so the
    // dereference below is reached only with a value present.
    if (earnings.heldCents.value_or(0) >= 1) {
        return text("风控冻结中：$%1 · 处理中：$%2", "Held: $%1 · Processing: $%2")
            .arg(dollarFigure(*earnings.heldCents), dollarFigure(earnings.processingCents))();
    }
    if (earnings.awaitingProceeds >= 1) {
        return text("等待渠道入账订单：%1 笔", "Awaiting channel settlement: %1 order(s)")
            .arg(earnings.awaitingProceeds)();
    }
    // An empty string means there is nothing to report.
    return QString();
}

QString signedDollars(qint64 cents)
{
    // The most negative amount has no positive one to negate into, so the figure is written from the other side.
    return cents < 0 ? u"-"_s + dollars(cents).remove(u'-') : u"+"_s + dollars(cents);
}

View earningsSummary(EarningsModel *model)
{
    // The builder captures only the model pointer and receives the earnings as an argument, so
    // both cards are drawn from the same loaded value.
    return whenSome(model->earnings, [=](const StoryEarnings &earnings) {
        const View summary = column({metrics(earnings), payoutCard(model, earnings)});
        return summary.spacing(Theme::Space::card).fillWidth();
    });
}

View transferHistory(EarningsModel *model)
{
    return whenSome(model->earnings, [=](const StoryEarnings &earnings) {
        // Returning before the heading is made keeps an empty list from showing a title with
        // nothing below it.
        if (earnings.transfers.isEmpty())
            return View();
        Views rows{sectionHeading(text("打款记录", "Transfer History"))};
        for (const StoryEarnings::Transfer &transfer : earnings.transfers)
            rows.push_back(transferRow(transfer));
        // The rows are moved because the list is not needed again; the heading is its first
        // element, so it gets the same spacing as the rows.
        return column(std::move(rows)).spacing(Theme::Space::control).fillWidth();
    });
}

View salesLedger(EarningsModel *model)
{
    return whenSome(model->earnings, [=](const StoryEarnings &earnings) {
        // Loaded earnings may still hold no sales; the section then stays away, independently of
        // the transfer history.
        if (earnings.transactions.isEmpty())
            return View();
        Views rows{sectionHeading(text("销售收益明细", "Sales Transaction Ledger"))};
        for (const StoryEarnings::Entry &entry : earnings.transactions)
            rows.push_back(ledgerRow(entry));
        return column(std::move(rows)).spacing(Theme::Space::control).fillWidth();
    });
}
