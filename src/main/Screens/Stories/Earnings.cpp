/*
 * Shows a creator's balances, payout account, transfers and sales from the earnings held in
 * StoriesModel. The views are built once around functions that read the model, and held() gives
 * those functions an empty StoryEarnings until the real one arrives. Visibility is decided
 * separately: the summary waits for a value, and the two lists wait for at least one row. Amounts
 * travel as whole cents and become text only at the labels. The lambdas keep the model pointer, so
 * the model must outlive the views.
 */
#include "Screens/Stories/Earnings.h"

#include "Design/Kit.h"
#include "Screens/Stories/StoriesModel.h"

using namespace ui;

namespace {

// The fallback lets a binding be evaluated before anything is loaded, without dereferencing an
// empty optional.
StoryEarnings held(StoriesModel *model)
{
    return model->earnings.value().value_or(StoryEarnings());
}

QString twoDecimals(double value)
{
    return QString::asprintf("%.2f", value);
}

// `amount` accepts a pointer to a data member, as earningsSummary() passes: std::function calls it
// with the earnings and gets that field. The label looks it up again on evaluation, so new
// earnings need no new card.
View metric(const Phrase &title, std::function<qint64(const StoryEarnings &)> amount, StoriesModel *model)
{
    return column({
                      label(title).font(Theme::Type::small).color(Theme::muted),
                      label([=] { return dollars(amount(held(model))); })
                          .font(20, Weight::Bold)
                          .monospacedDigits()
                          .color(Theme::ink),
                  })
        .spacing(4)
        .padding(16)
        .fillWidth()
        .desktopCard(Theme::Radius::card);
}

QString shareLine(const StoryEarnings &earnings)
{
    // Basis points are hundredths of a percent: 7000 / 100 gives 70.
    const QString share = QString::number(earnings.creatorBps / 100);
    QString line = text("作者分成 %1% · 满 %2 自动结算打款", "Creator share %1% · Auto-payout threshold %2")
                       .arg(share, dollars(earnings.minimumCents))();
    if (!earnings.transfersEnabled)
        line += text("（当前平台暂停自动打款）", " (transfers paused)")();
    return line;
}

View statusLine(StoriesModel *model)
{
    const auto describe = [=]() -> View {
        const StoryEarnings earnings = held(model);
        // Held money takes precedence over orders awaiting settlement, so only one of the two
        // lines shows. An absent `heldCents` counts as 0; 1250 is written as $12.50. With neither
        // present the result is an empty view.
        if (earnings.heldCents.value_or(0) >= 1)
            return label(text("风控冻结中：$%1 · 处理中：$%2", "Held: $%1 · Processing: $%2")
                             .arg(twoDecimals(double(*earnings.heldCents) / 100),
                                 twoDecimals(double(earnings.processingCents) / 100)))
                .font(Theme::Type::footnote)
                .color(Theme::warning);
        if (earnings.awaitingProceeds >= 1)
            return label(text("等待渠道入账订单：%1 笔", "Awaiting channel settlement: %1 order(s)")
                             .arg(earnings.awaitingProceeds))
                .font(Theme::Type::footnote)
                .color(Theme::muted);
        return {};
    };
    return switchOn([=] { return std::pair(held(model).heldCents, held(model).awaitingProceeds); },
        [=](const auto &) { return describe(); });
}

View payoutCard(StoriesModel *model)
{
    // `ready` is asked before `connected` in the pill, its status and the button title alike, so
    // an account with both flags set reads as ready in all three. A new state has to be added to
    // each of them in the same order.
    const Flag ready = [=] { return held(model).ready; };
    const Flag connected = [=] { return held(model).connected; };
    const Text pill = [=] {
        return ready()    ? text("已就绪", "Ready")()
            : connected() ? text("待完善信息", "Incomplete")()
                          : text("未绑定", "Not Connected")();
    };
    const Text pillStatus = [=] { return ready() ? u"completed"_s : connected() ? u"review"_s : u"draft"_s; };
    const Text onboardTitle = [=] {
        return ready()    ? text("管理收款账户 ↗", "Manage Payouts ↗")()
            : connected() ? text("继续完善认证 ↗", "Continue Setup ↗")()
                          : text("绑定收款账户 ↗", "Connect Stripe ↗")();
    };
    const Options countries = [=] {
        QList<Option> options;
        for (const QString &code : held(model).countries)
            options.append({code, code});
        return options;
    };
    // A country can be picked only while there is something to pick from and the account is not
    // ready yet.
    const Flag picksCountry = [=] { return !held(model).countries.isEmpty() && !ready(); };
    const View words = column({
        row({label(text("创作者收款账户（Stripe Connect）", "Creator Payouts (Stripe Connect)"))
                    .font(14, Weight::Semibold),
                wordedPill(pill, pillStatus)})
            .spacing(8),
        label([=] { return shareLine(held(model)); }).font(Theme::Type::small).color(Theme::muted),
        statusLine(model),
    });
    // Setting up is the highlighted action until the account is ready, then it steps back to a
    // secondary button. `connectBusy` disables this button and the refresh button together.
    const View onboard =
        actionButton(either(ready, ButtonVariant::Secondary, ButtonVariant::Brand), onboardTitle, u"banknote"_s)
            .onClick([=] { model->startOnboarding(); })
            .disabled(model->connectBusy);
    const View refresh = secondaryButton(text("刷新状态", "Refresh"), u"arrow.clockwise"_s)
                             .onClick([=] { model->refreshConnect(); })
                             .disabled(model->connectBusy);
    return row({words.spacing(3), spacer(8),
                   when(picksCountry, picker(countries, model->selectedConnectCountry).width(84)), onboard, refresh})
        .spacing(10)
        .padding(16)
        .desktopCard(Theme::Radius::card);
}

View transferRow(const StoryEarnings::Transfer &transfer)
{
    const View words = column({
        label(transfer.period).font(13, Weight::Medium),
        transfer.reversedCents >= 1
            ? label(text("退款冲回：-$%1", "Reversed: -$%1").arg(twoDecimals(double(transfer.reversedCents) / 100)))
                  .font(Theme::Type::caption)
                  .color(Theme::danger)
            : View(),
    });
    return row({words.spacing(2), spacer(8),
                   label(dollars(transfer.amountCents)).font(13, Weight::Semibold).monospacedDigits(),
                   statusPill(transfer.status, transfer.status)})
        .spacing(8)
        .padding(12)
        .desktopCard(Theme::Radius::medium);
}

View ledgerRow(const StoryEarnings::Entry &entry)
{
    // The sign is written before the dollar symbol, so the figure itself is made from the absolute
    // value: -150 gives "-$1.50" and 150 gives "+$1.50". Zero is not a refund and shows as
    // "+$0.00" in the success colour.
    const bool refund = entry.creatorDelta < 0;
    const QString amount = (refund ? u"-$"_s : u"+$"_s) + twoDecimals(double(std::abs(entry.creatorDelta)) / 100);
    const View words = column({
        label(entry.title).font(13, Weight::Medium).lineLimit(1),
        label(entry.channel + u" · "_s + entry.reason + u" · "_s + entry.createdAt.left(10))
            .font(Theme::Type::caption)
            .color(Theme::muted),
    });
    return row(
        {words.spacing(2), spacer(8),
            label(amount).font(13, Weight::Semibold).monospacedDigits().color(refund ? Theme::danger : Theme::success)})
        .spacing(10)
        .padding(12)
        .desktopCard(Theme::Radius::medium);
}

} // namespace

QString dollars(qint64 cents)
{
    // The sign of a negative amount lands after the dollar symbol, which is why ledgerRow() does
    // not use this function.
    return u"$"_s + twoDecimals(double(cents) / 100);
}

View earningsSummary(StoriesModel *model)
{
    const View metrics = row({
                                 metric(text("累计收益", "Total Earned"), &StoryEarnings::earnedCents, model),
                                 metric(text("待结算", "Pending"), &StoryEarnings::pendingCents, model),
                                 metric(text("可提现", "Eligible"), &StoryEarnings::eligibleCents, model),
                                 metric(text("已打款", "Transferred"), &StoryEarnings::transferredCents, model),
                             })
                             .spacing(12);
    const View summary = column({metrics, payoutCard(model)}).spacing(14);
    return when([=] { return model->earnings.value().has_value(); }, summary);
}

View transferHistory(StoriesModel *model)
{
    // The alias stands for the model's own property, so the lambda that captures it remains valid
    // after this function returns, for as long as the model lives.
    const QProperty<std::optional<StoryEarnings>> &earnings = model->earnings;
    const View section =
        column({
                   label(text("打款记录", "Transfer History")).font(16, Weight::Semibold),
                   forEach([&earnings] { return earnings.value().value_or(StoryEarnings()).transfers; }, transferRow),
               })
            .spacing(10);
    // Covers both cases at once: held() gives an empty list when nothing is loaded, so the heading
    // never stands above no rows.
    return when([=] { return !held(model).transfers.isEmpty(); }, section);
}

View salesLedger(StoriesModel *model)
{
    const QProperty<std::optional<StoryEarnings>> &earnings = model->earnings;
    const View section =
        column({
                   label(text("销售收益明细", "Sales Transaction Ledger")).font(16, Weight::Semibold),
                   forEach([&earnings] { return earnings.value().value_or(StoryEarnings()).transactions; }, ledgerRow),
               })
            .spacing(10);
    return when([=] { return !held(model).transactions.isEmpty(); }, section);
}
