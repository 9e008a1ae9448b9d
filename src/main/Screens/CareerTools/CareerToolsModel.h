#pragma once

#include "Core/JSONValue.h"
#include "Core/Observation.h"
#include "Core/PagedList.h"
#include "Core/TaskSlot.h"
#include "Domain/Answer.h"
#include "Domain/CareerGoal.h"
#include "Domain/Offer.h"
#include "Screens/Shared/ScreenModel.h"

#include <QProperty>

/// The three parts of the career tools, in the order of their tabs.
enum class CareerTab { offers, answers, career };

/// What the offer editor is open for: an offer to change, or none for a new one.
struct OfferEditorTarget {
    std::optional<Offer> offer;
    bool operator==(const OfferEditorTarget &) const = default;
};

/// The state of the career tools: the offers, the saved answers with the career advice, and the goal with the notes
/// that stay on this computer. The whole page holds all three; an embedded pane loads only its own.
class CareerToolsModel : public ScreenModel {
public:
    explicit CareerToolsModel(Workspace &app, std::optional<CareerTab> embeddedTab = {});

    const std::optional<CareerTab> embeddedTab;
    QProperty<CareerTab> tab{CareerTab::offers};
    CareerTab shownTab() const { return embeddedTab.value_or(tab.value()); }

    // Offers, listed in `offers` below
    QProperty<std::optional<OfferEditorTarget>> offerEditorTarget;
    QProperty<std::optional<Offer>> offerPendingDelete;

    // Saved answers, listed in `answers` below
    /// The selection is kept by id, so that it always shows the answer as listed.
    QProperty<std::optional<QString>> selectedAnswerID;
    QProperty<std::optional<Answer>> answerPendingDelete;
    /// The last reply, whatever its shape.
    QProperty<std::optional<JSONValue>> careerAdvice;

    // The goal, and the form texts that reach it only when it is saved
    QProperty<UserGoal> goal;
    /// A goal request has succeeded for this account, "no goal" included. Until then the form holds the default goal,
    /// which must not replace a stored one.
    QProperty<bool> goalLoaded{false};
    QProperty<QString> expectedSalaryText;
    QProperty<QString> currentCompanyText;
    QProperty<QString> currentSalaryText;
    QProperty<QString> currentSalaryCurrency;
    QProperty<QString> targetRolesText;
    QProperty<QString> cityQuery;

    // The notes, stored under the account's id
    QProperty<QString> careerPlanNotes;
    QProperty<QString> leaderGuideNotes;

    /// What is shown is being loaded.
    QProperty<bool> loading{false};
    /// The career advice, an analysis or a goal save is under way.
    QProperty<bool> busy{false};
    QProperty<Phrase> errorMessage;
    QProperty<Phrase> infoMessage;

    static UserGoal defaultGoal();
    static const QString careerPlanKey, leaderGuideKey;

    std::optional<Answer> selectedAnswer() const;
    bool canSaveGoal() const { return goalLoaded.value() && !busy.value(); }

    /// Loads again what is shown; the Refresh button.
    void reload();
    /// Follows the counters of the page that hosts the pane (`raise`), which must outlive it: `action` opens the
    /// editor for a new offer on the offers pane and asks for career advice on the answers pane.
    void followHost(const QProperty<int> *action, const QProperty<int> &refresh);
    void requestCareerAdvice();
    void deletePendingOffer();
    void deletePendingAnswer();
    void analyzeSelectedAnswer();
    /// A saved offer takes the place of the one with its id, or goes first.
    void noteOfferSaved(const Offer &saved);
    /// For the editor, whose save may outlive the page.
    std::function<void(const Offer &)> offerSavedHandler();

    void searchCities();
    void addCity(const City &city);
    void removeCity(const QString &cityID);
    void setExpectedSalaryText(const QString &typed);
    void saveGoal();

    /// Each keeps the whole text under the signed-in account at once.
    void setCareerPlanNotes(const QString &notes);
    void setLeaderGuideNotes(const QString &notes);

private:
    Task<ListPage<Offer>> listOffers() const;
    Task<ListPage<Answer>> listAnswers() const;
    Task<ListPage<City>> listCities(QString query) const;
    Task<> loadAll();
    void readNotes();
    void selectFirstAnswer();
    void takeGoal(const std::optional<UserGoal> &loaded);
    Task<> loadCareerAdvice();
    Task<> deleteOffer(Offer offer);
    Task<> deleteAnswer(Answer answer);
    Task<> analyze(Answer answer);
    Task<> sendGoal(UserGoal copy);
    /// The goal as it would be saved, or the message that says why it cannot be.
    std::variant<UserGoal, Phrase> goalToSave() const;
    void storeNote(const QString &prefix, const QString &notes);

    /// The field shows it without its fraction; while it is left so, the salary is saved as it was loaded.
    std::optional<double> m_loadedCurrentSalary;
    Subscription m_actionCommands;
    Subscription m_refreshCommands;
    Subscription m_cityFailures;

public:
    /// What is saved or removed during a reload outranks its reply.
    PagedList<Offer> offers{[this](std::monostate, qint64) { return listOffers(); }};
    PagedList<Answer> answers{[this](std::monostate, qint64) { return listAnswers(); }};
    /// The cities found for the text searched last, or the default ones for none.
    PagedList<City, QString> cities{[this](QString query, qint64) { return listCities(std::move(query)); }};
    const QProperty<QList<City>> &cityResults = cities.items();

private:
    TaskSlot m_load;
};
