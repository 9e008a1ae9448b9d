/*
 * Shows the offers as cards grouped by currency, with the sheet to edit one and the dialog to
 * delete one. The cards change no offer themselves: they put a copy into offerEditorTarget or
 * offerPendingDelete, and the presence of a value there opens the sheet or the dialog. The outcome
 * goes back through the model, by offerSavedHandler() or deletePendingOffer(). The groups are
 * worked out from the model's list and stored nowhere else, so the model's list stays the one
 * source of what is shown.
 */
#include "Design/Kit.h"
#include "Screens/CareerTools/CareerToolsPanes.h"
#include "Screens/CareerTools/OfferComparison.h"
#include "Screens/CareerTools/OfferEditor/OfferEditorSheet.h"

using namespace ui;

namespace {

// 450000 in CNY reads "CNY 450,000" where the locale groups with commas. An amount that is not
// finite gives the dash alone, without a currency.
QString amountIn(const QString &currency, double amount)
{
    const QString whole = wholeAmount(amount);
    return std::isfinite(amount) ? currency + u' ' + whole : whole;
}

// A missing amount shows a dash, while a stored zero shows as a real amount, such as "CNY 0".
View compRow(Text title, std::optional<double> amount, const QString &currency)
{
    return row({
        label(title).font(Theme::Type::small).color(Theme::muted),
        spacer(),
        label(amount ? amountIn(currency, *amount) : u"—"_s)
            .font(Theme::Type::small, Weight::Medium)
            .monospacedDigits(),
    });
}

View offerHeader(const Offer &offer, bool best)
{
    const View name = row({
        label(offer.company).font(Theme::Type::title3, Weight::Semibold),
        when(best, statusPill(text("最高总包", "Best Comp"), u"offered"_s)),
    });
    return row({
                   column({name.spacing(Theme::Space::snug),
                              label(offer.position).font(Theme::Type::body).color(Theme::muted)})
                       .spacing(Theme::Space::nudge),
                   spacer(),
                   statusPill(offer.status, offer.status),
               })
        .align(Align::Top);
}

View offerCard(CareerToolsModel *model, const Offer &offer, bool best)
{
    const View pay = column({
        compRow(text("底薪 Base", "Base"), offer.baseSalary, offer.salaryCurrency),
        compRow(text("奖金 Bonus", "Bonus"), offer.bonus, offer.salaryCurrency),
        compRow(text("股票/期权", "Equity"), offer.equityValue, offer.salaryCurrency),
    });
    // Treats a missing text and an empty one alike, so that neither leaves a blank row on the
    // card.
    const auto present = [](const std::optional<QString> &value) { return !value.value_or(QString()).isEmpty(); };
    // `offer` is a reference, but [=] copies the object behind it, so the handlers stay valid
    // after the group that the card was built from is gone.
    const View actions = row({
        secondaryButton(text("编辑", "Edit")).onClick([=] { model->offerEditorTarget = OfferEditorTarget{offer}; }),
        spacer(),
        quietIconButton("trash", text("删除 Offer", "Delete Offer"), true).onClick([=] {
            // This only asks: the offer is deleted once the dialog is confirmed.
            model->offerPendingDelete = offer;
        }),
    });
    // C++ evaluates the arguments of when() whatever its condition, so the optional texts below
    // need value_or even where the row is hidden; dereferencing a missing one would be undefined
    // behaviour.
    const View content = column({
        offerHeader(offer, best),
        label(amountIn(offer.salaryCurrency, offer.totalCompensation()))
            .font(Theme::Type::title1, Weight::Bold)
            .monospacedDigits()
            .color(Theme::ink),
        pay.spacing(Theme::Space::tight)
            .padding(Theme::Space::control)
            .fillWidth()
            .background(Theme::subtle, Theme::Radius::control),
        when(present(offer.location),
            iconLabel("mappin.and.ellipse", offer.location.value_or(QString()))
                .font(Theme::Type::small)
                .color(Theme::muted)),
        when(present(offer.pros),
            label(u"+ "_s + offer.pros.value_or(QString()))
                .font(Theme::Type::small)
                .color(Theme::success)
                .lineLimit(2)),
        when(present(offer.cons),
            label(u"− "_s + offer.cons.value_or(QString())).font(Theme::Type::small).color(Theme::danger).lineLimit(2)),
        spacer(Theme::Space::tight),
        actions,
    });
    return content.spacing(Theme::Space::control)
        .padding(Theme::Space::pane)
        .fill(Align::TopLeading)
        .desktopCard(Theme::Radius::card);
}

View currencyGroup(CareerToolsModel *model, const CurrencyGroup &group)
{
    Views cards;
    // The group is sorted by total, highest first, so only index 0 can be the best. With totals of
    // 500, 450 and 400 the first card gets the pill; a lone offer gets none, and of two equal
    // leaders the one listed first gets it.
    for (qsizetype index = 0; index < group.offers.size(); ++index)
        cards.push_back(offerCard(model, group.offers[index], index == 0 && group.marksBest()));
    const Phrase heading =
        text("币种：%1（按总包从高到低对比）", "Currency: %1 (Sorted by Total Comp)").arg(group.currency);
    return column({
                      label(heading).font(Theme::Type::headline, Weight::Semibold).color(Theme::ink),
                      grid(std::move(cards), {.minWidth = Theme::Size::wideCard}, Theme::Space::large),
                  })
        .spacing(Theme::Space::control);
}

// Also stands in for a list that could not be loaded, which is why it is given the error of the
// list.
View noOffers(CareerToolsModel *model)
{
    return emptyState({
        .icon = "scale.3d",
        .title = text("暂无 Offer 记录", "No Offers Yet"),
        .subtitle = text("录入多个 Offer 的底薪、年终奖、期权股票、地点与优缺点，按币种横向对比总包。",
            "Track base, bonus, equity, pros/cons, and compare total compensation side by side."),
        .actionTitle = text("录入第一个 Offer", "Add First Offer"),
        .action = [=] { model->offerEditorTarget = OfferEditorTarget{}; },
        .failure = model->offers.error,
    });
}

View offerGroups(CareerToolsModel *model)
{
    // A function rather than a list, so that the grouping is taken from the offers as they are
    // when it is called.
    const auto groups = [=] { return groupedByCurrency(model->offers.items()); };
    const auto describe = [=](const CurrencyGroup &group) { return currencyGroup(model, group); };
    const Flag none = [=] { return model->offers.items().value().isEmpty(); };
    // The spinner is for an empty list only: during a reload the offers already listed stay in
    // view.
    const Flag loading = [=] { return model->loading.value() && none(); };
    // The currency serves as the key of a group. It is unique, because groupedByCurrency makes one
    // group per code.
    return lazyList(groups, describe,
        {.spacing = Theme::Space::pane,
            .padding = {Theme::Space::page, Theme::Space::page, Theme::Space::page, Theme::Space::page},
            .maxWidth = Theme::Size::pageColumn,
            .placeholder = when(loading, spinner().fill(), noOffers(model).padding(Theme::Space::page)),
            .showsPlaceholder = none},
        &CurrencyGroup::currency);
}

Dialog deleteConfirmation(CareerToolsModel *model)
{
    const Text message = [=]() -> QString {
        // The text is read when it is needed, and by then the pending offer may have been cleared;
        // the message is empty in that case.
        const std::optional<Offer> offer = model->offerPendingDelete;
        if (!offer)
            return {};
        const QString named = offer->company + u" · "_s + offer->position;
        // The final call turns the phrase into the string that this function returns.
        return text("将永久删除「%1」的 Offer 记录。", "This will permanently delete the offer from \"%1\".")
            .arg(named)();
    };
    return confirmation({
        .title = text("确认删除该 Offer？", "Delete this offer?"),
        .message = message,
        .confirm = text("删除", "Delete"),
        .act = [=] { model->deletePendingOffer(); },
    });
}

View editor(CareerToolsModel *model)
{
    return [=] {
        // Read when the sheet is built. A target without an offer gives the sheet no initial
        // offer, so it records a new one; a target with an offer edits that one. Clearing the
        // property is what closes the sheet.
        const std::optional<OfferEditorTarget> target = model->offerEditorTarget;
        const Action dismiss = [=] { model->offerEditorTarget = std::nullopt; };
        return offerEditorSheet(model->app, dismiss, target ? target->offer : std::nullopt, model->offerSavedHandler());
    };
}

} // namespace

// The sheet and the dialog hang on the content, not on the page around it, so they work the same
// in the whole page and in a hosted pane, where the model sets the target after the host's counter
// is raised.
View offersContent(CareerToolsModel *model)
{
    return offerGroups(model)
        .fill()
        .sheet(presence(model->offerEditorTarget), editor(model))
        .dialog(presence(model->offerPendingDelete), deleteConfirmation(model));
}
