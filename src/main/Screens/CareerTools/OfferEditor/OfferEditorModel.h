#pragma once

#include "Domain/Offer.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// Records a new offer or changes one. The fields that it does not show are kept as the offer has them.
class OfferEditorModel : public SheetModel {
public:
    OfferEditorModel(Workspace &app, std::function<void()> dismiss, std::optional<Offer> initial,
        std::function<void(const Offer &)> onSaved);

    const std::optional<Offer> initial;

    QProperty<QString> company, position, location, currency;
    /// Amounts as typed; an offer's own are shown without their fraction.
    QProperty<QString> baseSalary, bonus, equityValue;
    QProperty<QString> status;
    QProperty<QString> pros, cons, notes;
    QProperty<bool> busy{false};
    QProperty<Phrase> error;

    bool isNew() const { return !initial.has_value(); }
    bool canSave() const;
    void save();

    /// What would be sent, or none after putting the reason into `error`.
    std::optional<OfferInput> input();

private:
    Task<> send(OfferInput input);

    const std::function<void(const Offer &)> m_onSaved;
};
