/*
 * Copies an offer into editable texts, turns them back into a request and sends it. save() starts
 * with an empty error and asks input() for the request, which is either complete or replaced by a
 * reason in `error`. send() then holds `busy` during the call, hands the stored offer to the
 * handler and closes the sheet. What the form doesn't show, such as the benefits or the deadline,
 * travels from `initial` into the request unchanged.
 */
#include "Screens/CareerTools/OfferEditor/OfferEditorModel.h"

#include "Core/Activity.h"
#include "Core/Phrase.h"
#include "Core/TextRules.h"
#include "Screens/CareerTools/OfferComparison.h"
#include "Session/Workspace.h"

OfferEditorModel::OfferEditorModel(Workspace &app, std::function<void()> dismiss, std::optional<Offer> initial,
    std::function<void(const Offer &)> onSaved)
    : SheetModel(app, std::move(dismiss)), initial(std::move(initial)), m_onSaved(std::move(onSaved))
{
    // `this->` matters: the parameter of the same name has already been moved from.
    const Offer offer = this->initial.value_or(Offer{.salaryCurrency = u"CNY"_s, .status = u"pending"_s});
    company = offer.company;
    position = offer.position;
    location = offer.location.value_or(QString());
    currency = offer.salaryCurrency;
    baseSalary = amountFieldText(offer.baseSalary);
    bonus = amountFieldText(offer.bonus);
    equityValue = amountFieldText(offer.equityValue);
    status = offer.status;
    pros = offer.pros.value_or(QString());
    cons = offer.cons.value_or(QString());
    notes = offer.notes.value_or(QString());
}

// Spaces alone don't count as a company or position. save() asks again, so it doesn't rely on the
// button being disabled.
bool OfferEditorModel::canSave() const
{
    return !busy.value() && !trimmedSpaces(company.value()).isEmpty() && !trimmedSpaces(position.value()).isEmpty();
}

std::optional<OfferInput> OfferEditorModel::input()
{
    const Offer kept = initial.value_or(Offer());
    // Pairs each field with the stored amount behind it and the name used in its error message.
    // The order must match the indexes into `values` below.
    const struct {
        const QProperty<QString> &typed;
        std::optional<double> Offer::*stored;
        Phrase name;
    } amounts[] = {
        {baseSalary, &Offer::baseSalary, text("年薪 Base", "Base")},
        {bonus, &Offer::bonus, text("年终奖 Bonus", "Bonus")},
        {equityValue, &Offer::equityValue, text("年化股票/期权", "Equity/yr")},
    };
    std::optional<double> values[std::size(amounts)];
    for (std::size_t index = 0; index < std::size(amounts); ++index) {
        const auto &[typed, stored, name] = amounts[index];
        // The field shows a stored amount without its fraction: left alone, it keeps the whole amount.
        if (typed.value() == amountFieldText(kept.*stored)) {
            // A stored 300000.75 is shown as "300000" and, left so, is sent as 300000.75; "310000"
            // is parsed and sent as 310000.
            values[index] = kept.*stored;
            continue;
        }
        const ParsedAmount parsed = parsedAmount(typed);
        if (!parsed.valid) {
            // The first unreadable amount ends the attempt, so the message names one field at a
            // time.
            error = text(
                "「%1」格式无效，请输入有效数字（如 300000）。", "Invalid number for \"%1\". Please enter digits only.")
                        .arg(name);
            return {};
        }
        values[index] = parsed.value;
    }
    return OfferInput{
        .company = company.value().trimmed(),
        .position = position.value().trimmed(),
        .jobId = kept.jobId,
        .location = unlessEmpty(location),
        .remotePolicy = kept.remotePolicy,
        .baseSalary = values[0],
        .bonus = values[1],
        .equity = kept.equity,
        .equityValue = values[2],
        .benefits = kept.benefits,
        .salaryCurrency = currency,
        .deadline = kept.deadline,
        .status = status,
        .notes = unlessEmpty(notes),
        .pros = unlessEmpty(pros),
        .cons = unlessEmpty(cons),
    };
}

void OfferEditorModel::save()
{
    if (!canSave())
        return;
    // Cleared before input() runs, since clearing it afterwards would wipe out the reason that
    // input() gives.
    error = Phrase();
    if (const std::optional<OfferInput> built = input())
        runToTheEnd(reportingTo(error, send(*built)));
}

// If the request throws, neither the handler nor dismiss() runs, so the sheet stays open with what
// was typed.
Task<> OfferEditorModel::send(OfferInput input)
{
    const BusyScope scope(busy);
    // No id stands for a new offer, an id for a change to the stored one.
    const std::optional<QString> id = initial ? std::optional(initial->id) : std::nullopt;
    const Offer saved = co_await app.api.repository.saveOffer(input, id);
    m_onSaved(saved);
    dismiss();
}
