#pragma once

#include "Core/TaskSlot.h"
#include "Domain/StoryEarnings.h"

#include <QProperty>

class Workspace;

/// The creator's earnings and the payout account, for the studio. The page that hosts it owns it and its banners:
/// failures go to its `errorMessage`, confirmations to its `infoMessage`, both of which must outlive this model.
class EarningsModel {
public:
    EarningsModel(Workspace &app, QProperty<Phrase> &errorMessage, QProperty<Phrase> &infoMessage);
    Q_DISABLE_COPY_MOVE(EarningsModel)

    Workspace &app;

    /// Absent until the studio has loaded them; while absent no earnings section shows.
    QProperty<std::optional<StoryEarnings>> earnings;
    /// The country of the account to set up.
    QProperty<QString> selectedConnectCountry{u"US"_s};
    /// An onboarding or a refresh is under way; the card's buttons wait for it.
    QProperty<bool> connectBusy{false};

    /// Shows the earnings that the studio loaded, and picks the account's own country, or else one that is offered.
    void received(const StoryEarnings &loaded);

    /// Opens the payout provider's onboarding page in the browser.
    void startOnboarding();
    /// Has the service look at the payout account again, and reloads the earnings.
    void refreshAccount();

private:
    Task<> onboard();
    Task<> refresh();

    QProperty<Phrase> &m_errorMessage;
    QProperty<Phrase> &m_infoMessage;

public:
    TaskGroup tasks;
};
