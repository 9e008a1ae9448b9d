/*
 * Holds the state and commands behind the offers, the saved answers and the career goal.
 * `loadAll()` fetches its parts one after another and keeps the first failure for the banner, so
 * one failed request does not stop the rest. Most commands pair a plain method, which checks
 * whether it may start, with a coroutine that `runToTheEnd()` runs and whose failure
 * `reportingTo()` puts in `errorMessage`. These coroutines await the repository before they touch
 * the lists or the goal, so a failed request leaves both as they were.
 */
#include "Screens/CareerTools/CareerToolsModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Core/Phrase.h"
#include "Core/Taken.h"
#include "Platform/Settings.h"
#include "Screens/CareerTools/OfferComparison.h"
#include "Session/Workspace.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr qsizetype mostTargetRoles = 5;
const QStringList employmentStatuses{u"employed"_s, u"new_grad"_s, u"student"_s, u"gap"_s};
const QStringList salaryPeriods{u"annual"_s, u"monthly"_s};

/// A status or period that the form does not offer becomes the one that it stands nearest to.
UserGoal normalised(UserGoal goal)
{
    // `takeGoal()` applies this to what was loaded and `goalToSave()` to what is sent, so the
    // pickers always get a value that they offer from a load.
    if (!employmentStatuses.contains(goal.employmentStatus))
        goal.employmentStatus = u"gap"_s;
    if (!salaryPeriods.contains(goal.salaryPeriod))
        goal.salaryPeriod = u"annual"_s;
    return goal;
}

/// In the user's locale, every digit that it holds and no exponent: "30,000", "1,234.56".
QString localeAmount(double amount)
{
    return QLocale().toString(amount, 'f', QLocale::FloatingPointShortest);
}

/// The pieces between commas of either width, trimmed, each once, the first five.
std::optional<QStringList> targetRolesIn(const QString &typed)
{
    static const QRegularExpression commas(u"[,，]"_s);
    QStringList roles;
    // "Lead, , Lead，CTO" gives "Lead" and "CTO". The comparison minds case, so "cto" would be a
    // third role.
    for (const QString &piece : typed.split(commas)) {
        const QString role = piece.trimmed();
        if (!role.isEmpty() && !roles.contains(role))
            roles.append(role);
    }
    // Nothing rather than an empty list, so that a goal without roles has the field absent.
    if (roles.isEmpty())
        return {};
    return roles.mid(0, mostTargetRoles);
}

std::optional<double> positiveAmount(const QString &typed)
{
    QString text = typed;
    text.remove(u',').remove(u'，').remove(u' ');
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return {};
    return value;
}

QString storedNote(const QString &key)
{
    return settings().value(key).string().value_or(QString());
}

} // namespace

// The user's ID is appended to both prefixes, which keeps the notes of several accounts on one
// machine apart.
const QString CareerToolsModel::careerPlanKey = u"quorvanta.careerPlan."_s;
const QString CareerToolsModel::leaderGuideKey = u"quorvanta.leaderGuide."_s;

CareerToolsModel::CareerToolsModel(Workspace &app, std::optional<CareerTab> embeddedTab)
    : ScreenModel(app), embeddedTab(embeddedTab)
{
    // The form shows these values until a goal has been loaded, and keeps them if there is none.
    goal = defaultGoal();
    expectedSalaryText = localeAmount(goal.value().expectedSalary);
    currentSalaryCurrency = u"CNY"_s;
    // A search that failed says so in the banner, as a step of the page's load does.
    m_cityFailures = observe(cities.error, [this] {
        // The observer may also run when the error is cleared, and that must not wipe a message
        // that something else has put in the banner.
        if (const Phrase failure = cities.error; !failure.isEmpty())
            errorMessage = failure;
    });
    // Last, because the load sets the same properties and would otherwise be overwritten by the
    // defaults above.
    m_load.start(loadAll());
}

void CareerToolsModel::followHost(const QProperty<int> *action, const QProperty<int> &refresh)
{
    // A host without an action passes null. Only a change of the number counts, not its value, and
    // the tab is looked up at that moment; the career tab has no action.
    if (action) {
        m_actionCommands = observe(*action, [this] {
            if (shownTab() == CareerTab::offers)
                offerEditorTarget = OfferEditorTarget{};
            else if (shownTab() == CareerTab::answers)
                requestCareerAdvice();
        });
    }
    m_refreshCommands = observe(refresh, [this] { reload(); });
}

UserGoal CareerToolsModel::defaultGoal()
{
    return {
        .employmentStatus = u"gap"_s,
        .expectedSalary = 30000,
        .expectedSalaryCurrency = u"CNY"_s,
        .salaryPeriod = u"monthly"_s,
        .expectedWorkStart = u"09:30"_s,
        .expectedWorkEnd = u"18:30"_s,
        .expectedDaysOffPattern = u"double"_s,
    };
}

std::optional<Answer> CareerToolsModel::selectedAnswer() const
{
    const std::optional<QString> id = selectedAnswerID;
    if (!id)
        return {};
    // An ID that the store no longer holds gives nothing, just as no selection does. `loadAll()`
    // relies on this to notice that a selected answer is gone.
    return answers.store.find(*id);
}

void CareerToolsModel::selectFirstAnswer()
{
    const QList<Answer> &listed = answers.items().value();
    // An empty list clears the selection, so no ID of an earlier answer remains.
    selectedAnswerID = listed.isEmpty() ? std::nullopt : std::optional(listed.first().id);
}

void CareerToolsModel::reload()
{
    m_load.start(loadAll());
}

Task<ListPage<Offer>> CareerToolsModel::listOffers() const
{
    return unpaged(app.api.repository.offers());
}

Task<ListPage<Answer>> CareerToolsModel::listAnswers() const
{
    return unpaged(app.api.repository.answers());
}

Task<ListPage<City>> CareerToolsModel::listCities(QString query) const
{
    return unpaged(app.api.repository.cities(query));
}

namespace {

/// Runs one step of a load; its failure is kept if it is the first, and the load goes on.
Task<> recordingFailure(Task<> step, std::optional<Phrase> *failure)
{
    // Whatever is not a `std::exception` passes through and ends the load.
    try {
        co_await step;
    } catch (const std::exception &error) {
        if (!*failure)
            *failure = phraseOf(error);
    }
}

/// Loads the whole list again; its failure is kept as a step's is.
template <class List> Task<> reloadingList(List *list, std::optional<Phrase> *failure)
{
    list->reset();
    // The outcome is read from the list's `error` once the page has been awaited, so there is no
    // exception to catch here as there is above.
    co_await list->firstPage();
    if (const Phrase error = list->error.value(); !error.isEmpty() && !*failure)
        *failure = error;
}

} // namespace

Task<> CareerToolsModel::loadAll()
{
    const BusyScope scope(loading);
    errorMessage = Phrase();
    // Read once, before the first await, so that a change of tab during the load does not alter
    // which parts it fetches. Without an embedded tab all parts are loaded.
    const CareerTab shown = shownTab();
    const bool whole = !embeddedTab;
    // Before any request, so that nothing typed in the notes meanwhile can be overwritten.
    if (whole || shown == CareerTab::career)
        readNotes();

    std::optional<Phrase> failure;
    auto &repository = app.api.repository;
    if (whole || shown == CareerTab::offers)
        co_await reloadingList(&offers, &failure);
    if (whole || shown == CareerTab::answers) {
        co_await reloadingList(&answers, &failure);
        // A selection that is still in the reloaded list is kept; otherwise the first answer is
        // selected.
        if (!selectedAnswer())
            selectFirstAnswer();
    }
    if (whole || shown == CareerTab::career) {
        // The lambda captures locals by reference, which holds because its task is awaited within
        // this statement, while the lambda and the coroutine's frame are both alive.
        co_await recordingFailure(taskFrom([&]() -> Task<> { takeGoal(co_await repository.goal()); }), &failure);
        co_await reloadingList(&cities, &failure);
    }
    // Without a failure the message is left alone, so that one set by a command during the load
    // stays.
    if (failure)
        errorMessage = *failure;
}

void CareerToolsModel::readNotes()
{
    careerPlanNotes = storedNote(careerPlanKey + user->userID);
    leaderGuideNotes = storedNote(leaderGuideKey + user->userID);
}

void CareerToolsModel::takeGoal(const std::optional<UserGoal> &loaded)
{
    // Set even if there is no goal, since the answer has come and the defaults stand. A failed
    // request does not get this far.
    goalLoaded = true;
    if (!loaded)
        return;
    const UserGoal taken = normalised(*loaded);
    goal = taken;
    // The text fields do not follow `goal`, so each is filled again here.
    expectedSalaryText = localeAmount(taken.expectedSalary);
    targetRolesText = taken.targetRoles.value_or(QStringList()).join(u", "_s);
    currentCompanyText = taken.currentCompany.value_or(QString());
    currentSalaryText = amountFieldText(taken.currentSalary);
    // A goal without a current currency starts with the expected one.
    currentSalaryCurrency = taken.currentSalaryCurrency.value_or(taken.expectedSalaryCurrency);
    // Remembered so that `goalToSave()` can tell whether the salary field still shows what was
    // loaded.
    m_loadedCurrentSalary = taken.currentSalary;
}

void CareerToolsModel::requestCareerAdvice()
{
    // A request made while another command is busy is dropped, not queued.
    if (!busy)
        runToTheEnd(reportingTo(errorMessage, loadCareerAdvice(), {.keepsEarlier = true}));
}

Task<> CareerToolsModel::loadCareerAdvice()
{
    const BusyScope scope(busy);
    // Earlier advice stays in place until the reply is here, and also if the request fails.
    careerAdvice = co_await app.api.repository.careerAdvice();
}

void CareerToolsModel::deletePendingOffer()
{
    if (const std::optional<Offer> offer = taken(offerPendingDelete))
        runToTheEnd(reportingTo(errorMessage, deleteOffer(*offer), {.keepsEarlier = true}));
}

Task<> CareerToolsModel::deleteOffer(Offer offer)
{
    // The offer is a parameter by value, so it lives in the coroutine's frame while the request
    // runs, after the caller's variable has gone.
    co_await app.api.repository.deleteOffer(offer.id);
    offers.store.remove(offer.id);
}

void CareerToolsModel::deletePendingAnswer()
{
    if (const std::optional<Answer> answer = taken(answerPendingDelete))
        runToTheEnd(reportingTo(errorMessage, deleteAnswer(*answer), {.keepsEarlier = true}));
}

Task<> CareerToolsModel::deleteAnswer(Answer answer)
{
    co_await app.api.repository.deleteAnswer(answer.id);
    answers.store.remove(answer.id);
    // The delete button sits on the card of the selected answer, so the selection would otherwise
    // be left pointing at a removed one.
    selectFirstAnswer();
}

void CareerToolsModel::analyzeSelectedAnswer()
{
    if (const std::optional<Answer> answer = selectedAnswer(); answer && !busy)
        runToTheEnd(reportingTo(errorMessage, analyze(*answer), {.keepsEarlier = true}));
}

Task<> CareerToolsModel::analyze(Answer answer)
{
    const BusyScope scope(busy);
    const AnswerAnalysis analysis = co_await app.api.repository.analyzeAnswer(answer.id);
    // Patched by ID after the wait, since the list may have changed meanwhile. Only the four
    // fields that the analysis supplies are replaced; the rest of the entry stays as it is now.
    const bool found = answers.store.patch(answer.id, [&](Answer &entry) {
        entry.score = analysis.score;
        entry.aiFeedback = analysis.aiFeedback;
        entry.aiImprovedAnswer = analysis.aiImprovedAnswer;
        entry.skillSuggestions = analysis.skillSuggestions;
    });
    // Brings back the analysed answer if the user has moved to another meanwhile. If it has been
    // removed, the selection stays where it is.
    if (found)
        selectedAnswerID = answer.id;
}

std::function<void(const Offer &)> CareerToolsModel::offerSavedHandler()
{
    // The handler may outlive the model, so it holds a weak pointer and does nothing once the
    // model is gone. While it runs, `alive` keeps the model in existence.
    return [weak = weak_from_this()](const Offer &saved) {
        if (const auto alive = weak.lock())
            static_cast<CareerToolsModel *>(alive.get())->noteOfferSaved(saved);
    };
}

void CareerToolsModel::noteOfferSaved(const Offer &saved)
{
    offers.store.insert(saved, ListEnd::first);
}

void CareerToolsModel::searchCities()
{
    // Nothing is awaited here: a failure reaches the banner through the observer made in the
    // constructor.
    cities.reset(cityQuery);
}

void CareerToolsModel::addCity(const City &city)
{
    const QList<City> &chosen = goal.value().expectedCities;
    // The size is tested before adding, so the list can reach the maximum but not pass it here.
    // Cities are compared by ID, so one found by two searches is added once.
    if (chosen.size() >= GoalValidation::maximumCities || std::ranges::count(chosen, city.id, &City::id) > 0)
        return;
    modify(goal, [&](UserGoal &edited) { edited.expectedCities.append(city); });
}

void CareerToolsModel::removeCity(const QString &cityID)
{
    modify(goal,
        [&](UserGoal &edited) { edited.expectedCities.removeIf([&](const City &city) { return city.id == cityID; }); });
}

void CareerToolsModel::setExpectedSalaryText(const QString &typed)
{
    // The text is kept even if it is no number, so that typing can go on; the goal then keeps the
    // last amount that could be read.
    expectedSalaryText = typed;
    bool ok = false;
    // Read in the locale that `localeAmount()` writes in, so the field's own text is read back
    // correctly: "30,000" is 30000 in an English locale.
    const double value = QLocale().toDouble(typed.trimmed(), &ok);
    if (ok && std::isfinite(value))
        modify(goal, [&](UserGoal &edited) { edited.expectedSalary = value; });
}

std::variant<UserGoal, Phrase> CareerToolsModel::goalToSave() const
{
    // The checks work on a copy, so a rejected form leaves `goal` unchanged.
    UserGoal copy = normalised(goal);
    if (!(copy.expectedSalary > 0 && std::isfinite(copy.expectedSalary)))
        return text("请输入大于 0 的期望薪资。", "Please enter an expected salary greater than 0.");
    if (copy.expectedCities.isEmpty())
        return text("请至少选择 1 个期望城市。", "Please select at least 1 preferred city.");
    if (copy.employmentStatus == u"employed"_s) {
        const QString company = currentCompanyText.value().trimmed();
        if (company.isEmpty())
            return text("在职状态请填写当前公司。", "Please enter your current company when employed.");
        // A salary that was loaded and left alone keeps its fraction, which the field does not show.
        const bool keepsLoaded =
            m_loadedCurrentSalary && currentSalaryText.value() == amountFieldText(m_loadedCurrentSalary);
        const std::optional<double> salary = keepsLoaded ? m_loadedCurrentSalary : positiveAmount(currentSalaryText);
        // Checked again because a loaded salary has not been through `positiveAmount()`.
        if (!salary || !std::isfinite(*salary) || *salary <= 0)
            return text(
                "在职状态请填写有效的当前薪资数字。", "Please enter a valid positive number for current salary.");
        copy.currentCompany = company;
        copy.currentSalary = salary;
        copy.currentSalaryCurrency = currentSalaryCurrency.value();
    } else {
        // For any other status the current job is removed from what is sent, even if its fields
        // still hold text.
        copy.currentCompany = {};
        copy.currentSalary = {};
        copy.currentSalaryCurrency = {};
    }
    copy.targetRoles = targetRolesIn(targetRolesText);
    return copy;
}

void CareerToolsModel::saveGoal()
{
    if (!canSaveGoal())
        return;
    // Cleared before the checks, so that a message about an earlier mistake does not outlast its
    // correction.
    errorMessage = Phrase();
    std::variant<UserGoal, Phrase> checked = goalToSave();
    if (const Phrase *message = std::get_if<Phrase>(&checked)) {
        errorMessage = *message;
        return;
    }
    runToTheEnd(reportingTo(errorMessage, sendGoal(std::get<UserGoal>(std::move(checked))), {.keepsEarlier = true}));
}

Task<> CareerToolsModel::sendGoal(UserGoal copy)
{
    const BusyScope scope(busy);
    co_await app.api.repository.saveGoal(copy);
    // The form's goal becomes what was sent, with the current job and target roles merged in from
    // their text fields.
    goal = copy;
    infoMessage = text("求职目标已保存。", "Career goal saved.");
}

void CareerToolsModel::setCareerPlanNotes(const QString &notes)
{
    careerPlanNotes = notes;
    storeNote(careerPlanKey, notes);
}

void CareerToolsModel::setLeaderGuideNotes(const QString &notes)
{
    leaderGuideNotes = notes;
    storeNote(leaderGuideKey, notes);
}

void CareerToolsModel::storeNote(const QString &prefix, const QString &notes)
{
    // `readNotes()` builds the same key from prefix and user ID; if the two differed, a stored
    // note would not be found again.
    settings().set(prefix + user->userID, notes);
}
