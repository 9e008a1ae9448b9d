#include "Screens/CareerTools/CareerToolsModel.h"

#include "Core/Json.h"
#include "Platform/Settings.h"
#include "main/Screens/CareerTools/SavedAnswers.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

// The same strings select the reply to replace or hold and the requests to count, so they must
// match the method and path that the model uses.
constexpr auto offersRoute = "GET /api/offers";
constexpr auto answersRoute = "GET /api/answers";
constexpr auto goalRoute = "GET /api/user-goal";
constexpr auto saveGoalRoute = "PUT /api/user-goal";

// Three details matter to the tests that store this goal: "weekly" is a period the model does not
// keep, the current salary has a fraction that its field does not show, and there is no
// current_salary_currency.
const std::string storedGoal = R"({
    "employment_status": "employed", "current_company": "Larkspur", "current_salary": 1234.56,
    "expected_salary": 42000.5, "expected_salary_currency": "USD", "salary_period": "weekly",
    "expected_work_start": "10:00", "expected_work_end": "19:00", "expected_days_off_pattern": "single",
    "expected_cities": [{"id": "seattle", "name_zh": "西雅图", "name_en": "Seattle"}],
    "other_requirements": "Two days from home", "target_roles": ["Staff Engineer", "Tech Lead"]})";

const City hangzhou{.id = u"hangzhou"_s, .nameZh = u"杭州"_s, .nameEn = u"Hangzhou"_s};

struct CareerToolsModelTest : testing::Test, WorkspaceFixture {
    std::shared_ptr<CareerToolsModel> open(std::optional<CareerTab> tab = {})
    {
        return std::make_shared<CareerToolsModel>(app, tab);
    }

    /// Opens the page once its load has ended.
    std::shared_ptr<CareerToolsModel> opened(std::optional<CareerTab> tab = {})
    {
        auto model = open(tab);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. The wait covers the loading flag alone; tests that need the goal also wait
        // for goalLoaded or canSaveGoal().
        EXPECT_TRUE(waitUntil([&] { return !model->loading.value(); }));
        return model;
    }

    // Goes to the service directly, past the model, so a model that is already open sees the
    // change only after reload(). A failed ASSERT here leaves this helper but not the test that
    // called it.
    void store(const std::string &method, const std::string &path, const std::string &body = {})
    {
        const standin::Reply reply = service.call(service.account, method, path, body);
        ASSERT_LT(reply.status, 300) << reply.body;
    }

    void addAnswer(const std::string &question) { addSavedAnswer(service, service.account, question); }

    // Reads the latest save only, so a test must first wait until the request it means has been
    // counted.
    JSONValue sentGoal() const
    {
        return json::decode<JSONValue>(QByteArray::fromStdString(service.lastRequest(saveGoalRoute).body));
    }

    // Adds a city without a search, which is enough to pass the check for a preferred city in
    // saveGoal().
    void chooseCity(CareerToolsModel &model) { model.addCity(hangzhou); }
};

TEST_F(CareerToolsModelTest, AnEmbeddedPaneLoadsOnlyWhatItShows)
{
    const auto offers = opened(CareerTab::offers);
    EXPECT_EQ(service.requestCount(offersRoute), 1);
    const auto career = opened(CareerTab::career);
    ASSERT_EVENTUALLY(career->goalLoaded.value());
    // Still the one request made by the offers pane: opening the career pane added none.
    EXPECT_EQ(service.requestCount(offersRoute), 1);
    EXPECT_EQ(service.requestCount(answersRoute), 0);
    EXPECT_EQ(service.requestCount(goalRoute), 1);
}

TEST_F(CareerToolsModelTest, ALoadShowsItsFirstFailureOnlyOnceEveryStepHasRun)
{
    addAnswer("Why us?");
    // Both refusals are in place before open(), as the load begins there. The offers' message is
    // the one shown, although the goal's request fails too.
    service.replaceNext(offersRoute, Reply::refusal(503, "Offers are resting."));
    service.replaceNext(goalRoute, Reply::refusal(500, "No goal today."));
    const auto model = open();
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Offers are resting.");
    // Read without another wait: when the message appears, the answers and cities must already be
    // there, so the failure did not cut the load short.
    EXPECT_EQ(model->answers.items().value().size(), 1);
    EXPECT_FALSE(model->cityResults.value().isEmpty());
    EXPECT_FALSE(model->goalLoaded.value());
}

TEST_F(CareerToolsModelTest, ALoadedGoalIsNormalisedAndFillsTheFormTexts)
{
    store("PUT", "/api/user-goal", storedGoal);
    const auto model = opened(CareerTab::career);
    ASSERT_EVENTUALLY(model->goalLoaded.value());
    const UserGoal goal = model->goal;
    EXPECT_EQ(goal.salaryPeriod, "annual");
    EXPECT_EQ(goal.employmentStatus, "employed");
    EXPECT_EQ(model->targetRolesText.value(), "Staff Engineer, Tech Lead");
    EXPECT_EQ(model->currentCompanyText.value(), "Larkspur");
    // The two salaries are shown differently: 1234.56 loses its fraction and has no separator,
    // while 42000.5 keeps its fraction and is grouped as "42,000.5".
    EXPECT_EQ(model->currentSalaryText.value(), "1234");
    EXPECT_EQ(model->currentSalaryCurrency.value(), "USD"); // none stored: the expected salary's
    EXPECT_EQ(model->expectedSalaryText.value(), "42,000.5");

    // "retired" is not a status the model keeps and turns into "gap", whereas "monthly" is kept as
    // it is.
    store("PUT", "/api/user-goal", R"({"employment_status": "retired", "expected_salary": 1,
        "expected_salary_currency": "CNY", "salary_period": "monthly", "expected_work_start": "09:30",
        "expected_work_end": "18:30", "expected_days_off_pattern": "double", "expected_cities": []})");
    model->reload();
    // The model holds "employed" until the reloaded goal arrives, so waiting for "gap" ensures
    // that the period below is read from the new goal.
    ASSERT_EVENTUALLY(model->goal.value().employmentStatus == "gap");
    EXPECT_EQ(model->goal.value().salaryPeriod, "monthly");
}

TEST_F(CareerToolsModelTest, GoalIsSavedOnlyOnceAGoalRequestHasSucceeded)
{
    store("PUT", "/api/user-goal", storedGoal);
    service.replaceNext(goalRoute, Reply::refusal(503, "Later."));
    const auto model = open(CareerTab::career);
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Later.");
    // After a failed request the form does not hold what is stored, and saving would overwrite
    // that with defaults. saveGoal() therefore has to refuse by itself, even when called without
    // asking canSaveGoal() first.
    EXPECT_FALSE(model->canSaveGoal());
    model->saveGoal();
    EXPECT_EQ(service.requestCount(saveGoalRoute), 0);

    // Until it is answered, the form holds the default goal.
    const standin::HeldReply pending = service.holdNext(goalRoute);
    model->reload();
    // Makes sure that the request is out and unanswered when canSaveGoal() is checked, and not
    // merely about to be sent.
    ASSERT_EVENTUALLY(pending.reached());
    EXPECT_FALSE(model->canSaveGoal());
    pending.release();
    ASSERT_EVENTUALLY(model->canSaveGoal());
    EXPECT_EQ(model->goal.value().otherRequirements, "Two days from home");
}

TEST_F(CareerToolsModelTest, NoStoredGoalStillLetsTheDefaultOneBeSaved)
{
    const auto model = opened(CareerTab::career);
    // An account without a goal counts as a successful answer, so saving is allowed, unlike after
    // a refusal.
    ASSERT_EVENTUALLY(model->canSaveGoal());
    // The city is all that the default goal lacks; its expected salary already passes the check
    // for an amount above 0.
    chooseCity(*model);
    model->saveGoal();
    ASSERT_EVENTUALLY(model->infoMessage.value() == "Career goal saved.");
    const JSONValue sent = sentGoal();
    EXPECT_EQ(sent["expected_work_start"].string(), "09:30");
    EXPECT_EQ(sent["salary_period"].string(), "monthly");
    // Empty optional fields are left out of the body altogether, not sent as null.
    EXPECT_FALSE(sent.member("current_company").has_value());
    EXPECT_FALSE(sent.member("target_roles").has_value());
}

TEST_F(CareerToolsModelTest, AGoalSaveReportsOnlyItsFirstFailingCheck)
{
    const auto model = opened(CareerTab::career);
    ASSERT_EVENTUALLY(model->canSaveGoal());
    // The status is changed inside the goal, but the salary goes through the setter as typed text,
    // so that text such as "30,000" is parsed as it would be from the form.
    const auto setGoal = [&](const QString &status, const QString &salary) {
        modify(model->goal, [&](UserGoal &goal) { goal.employmentStatus = status; });
        model->setExpectedSalaryText(salary);
    };
    // The rows follow the order of the checks: expected salary, city, current company, current
    // salary. The first row also lacks a city but reports the salary; the fourth has both a blank
    // company and the salary "abc" but reports the company.
    const struct {
        QString status, expectedSalary, company, currentSalary;
        bool withCity;
        QString message;
    } cases[] = {
        {u"gap"_s, u"0"_s, {}, {}, false, u"Please enter an expected salary greater than 0."_s},
        {u"gap"_s, u"-5"_s, {}, {}, true, u"Please enter an expected salary greater than 0."_s},
        {u"gap"_s, u"30,000"_s, {}, {}, false, u"Please select at least 1 preferred city."_s},
        {u"employed"_s, u"30000"_s, u"   "_s, u"abc"_s, true, u"Please enter your current company when employed."_s},
        {u"employed"_s, u"30000"_s, u"Acme"_s, u"0"_s, true,
            u"Please enter a valid positive number for current salary."_s},
        {u"employed"_s, u"30000"_s, u"Acme"_s, u"inf"_s, true,
            u"Please enter a valid positive number for current salary."_s},
    };
    for (const auto &[status, expectedSalary, company, currentSalary, withCity, message] : cases) {
        // All rows share one model, so a city chosen for an earlier row has to go before the next
        // one.
        modify(model->goal, [](UserGoal &goal) { goal.expectedCities.clear(); });
        if (withCity)
            chooseCity(*model);
        setGoal(status, expectedSalary);
        model->currentCompanyText = company;
        model->currentSalaryText = currentSalary;
        model->saveGoal();
        // A failed check is reported before saveGoal() returns, so no wait is needed. As the model
        // is shared, each new message must also replace the one before it.
        EXPECT_EQ(model->errorMessage.value(), message)
            << (status + u" "_s + expectedSalary + u" "_s + currentSalary).toStdString();
    }
    EXPECT_EQ(service.requestCount(saveGoalRoute), 0);
    EXPECT_FALSE(model->busy.value());
}

TEST_F(CareerToolsModelTest, ASavedGoalCarriesWhatTheUserMeantAndWhatWasStored)
{
    store("PUT", "/api/user-goal", storedGoal);
    const auto model = opened(CareerTab::career);
    ASSERT_EVENTUALLY(model->canSaveGoal());

    // Left alone, the current salary keeps the fraction that its field does not show.
    model->saveGoal();
    ASSERT_EVENTUALLY(service.requestCount(saveGoalRoute) == 1);
    EXPECT_EQ(sentGoal()["current_salary"].number(), 1234.56);
    EXPECT_EQ(sentGoal()["expected_salary"].number(), 42000.5);
    // The normalised period is what gets saved, not the stored "weekly".
    EXPECT_EQ(sentGoal()["salary_period"].string(), "annual");
    EXPECT_EQ(sentGoal()["other_requirements"].string(), "Two days from home");

    // The service may count a request before the model has handled its reply, so the next edit and
    // save wait until the model is no longer busy.
    ASSERT_EVENTUALLY(!model->busy.value());
    // Surrounding spaces and the full-width comma are accepted in an amount, giving 25000.
    model->currentSalaryText = u" 25，000 "_s;
    // Both the ASCII and the full-width comma separate roles, but "、" does not, so "PM、QA" is one
    // role. The second "Tech Lead" and the blank entry are dropped before the limit of five
    // applies: Tech Lead, Staff Engineer, PM、QA, A and B fill it, and C is cut.
    model->targetRolesText = u"Tech Lead, Staff Engineer，Tech Lead, ,PM、QA,A,B,C"_s;
    model->saveGoal();
    ASSERT_EVENTUALLY(service.requestCount(saveGoalRoute) == 2);
    EXPECT_EQ(sentGoal()["current_salary"].number(), 25000);
    const JSONValue roles = sentGoal()["target_roles"];
    // The loop below dereferences this pointer, so the test has to stop here if the roles are not
    // an array.
    ASSERT_NE(roles.array(), nullptr);
    QStringList sentRoles;
    for (const JSONValue &role : *roles.array())
        sentRoles.append(role.string().value_or(QString()));
    EXPECT_EQ(sentRoles, QStringList({"Tech Lead", "Staff Engineer", "PM、QA", "A", "B"}));

    ASSERT_EVENTUALLY(!model->busy.value());
    // For a status other than employed the current job is left out of what is sent, but its text
    // stays in the form, so switching back would not lose it.
    modify(model->goal, [](UserGoal &goal) { goal.employmentStatus = u"student"_s; });
    model->saveGoal();
    ASSERT_EVENTUALLY(service.requestCount(saveGoalRoute) == 3);
    for (const auto *key : {"current_company", "current_salary", "current_salary_currency"})
        EXPECT_FALSE(sentGoal().member(key).has_value()) << key;
    EXPECT_EQ(model->currentCompanyText.value(), "Larkspur");
}

TEST_F(CareerToolsModelTest, CitiesAreChosenOnceEachAndAtMostFive)
{
    const auto model = opened(CareerTab::career);
    const QList<City> offered = model->cityResults;
    ASSERT_GE(offered.size(), 6);
    // The second call with the same city changes nothing.
    model->addCity(offered[0]);
    model->addCity(offered[0]);
    // Five more cities after offered[0] make six attempts. The sixth, offered[5], is refused,
    // which leaves offered[0] to offered[4], and removing one of them leaves four.
    for (const City &city : offered.mid(1, 5))
        model->addCity(city);
    EXPECT_EQ(model->goal.value().expectedCities, offered.mid(0, 5));
    model->removeCity(offered[2].id);
    EXPECT_EQ(model->goal.value().expectedCities.size(), 4);

    model->cityQuery = u"  "_s;
    model->searchCities();
    // A blank query is still sent, with its spaces encoded and not trimmed. The count of 1 also
    // shows that the cities offered at first did not come from this route.
    ASSERT_EVENTUALLY(service.requestCount("GET /api/cities/search") == 1);
    EXPECT_EQ(service.lastRequest("GET /api/cities/search").target, "/api/cities/search?q=%20%20&limit=20");
    model->cityQuery = u"hangz"_s;
    model->searchCities();
    ASSERT_EVENTUALLY(model->cityResults.value().size() == 1);
    EXPECT_EQ(model->cityResults.value()[0].id, "hangzhou");
}

TEST_F(CareerToolsModelTest, NotesAreReadBeforeTheSlowRequestsAndKeptUnderTheAccount)
{
    // Notes are stored under a key prefix followed by the user ID, which keeps the accounts on one
    // machine apart.
    settings().set(CareerToolsModel::careerPlanKey + service.account.userId.c_str(), u"Plan\nline two"_s);
    // While this reply is held the load cannot end, so the notes read right after open() cannot
    // have waited for it.
    const standin::HeldReply offers = service.holdNext(offersRoute);
    const auto model = open();
    EXPECT_EQ(model->careerPlanNotes.value(), "Plan\nline two");
    model->setLeaderGuideNotes(u"Ask about on-call"_s);
    model->setCareerPlanNotes(QString());
    offers.release();

    const QString first = QString::fromStdString(service.account.userId);
    // The setters write through to the settings, so the values can be read back here without
    // saving or closing anything.
    EXPECT_EQ(settings().value(CareerToolsModel::leaderGuideKey + first).string(), "Ask about on-call");
    EXPECT_EQ(settings().value(CareerToolsModel::careerPlanKey + first).string(), QString());
}

TEST_F(CareerToolsModelTest, TheSelectionFollowsTheListByID)
{
    addAnswer("First?");
    addAnswer("Second?");
    const auto model = opened(CareerTab::answers);
    ASSERT_EVENTUALLY(model->answers.items().value().size() == 2);
    const Answer second = model->answers.items().value()[1];
    model->selectedAnswerID = second.id;

    // Changed on the service: after a refresh the detail shows what the row shows.
    store("POST", "/api/answers/" + second.id.toStdString() + "/analyze", R"({"language": "en"})");
    // Only the ID is kept as the selection; selectedAnswer() looks it up in the list, so the
    // reloaded score shows without selecting again.
    model->reload();
    ASSERT_EVENTUALLY(model->selectedAnswer()->score.has_value());
    EXPECT_EQ(model->selectedAnswer(), model->answers.items().value()[1]);

    // An analysis brings the selection back to the answer analysed.
    model->analyzeSelectedAnswer();
    // Moves the selection away while the analysis is still running.
    model->selectedAnswerID = model->answers.items().value()[0].id;
    ASSERT_EVENTUALLY(!model->busy.value());
    EXPECT_EQ(model->selectedAnswerID.value(), second.id);

    // Deleting moves it to the first that is left, whichever was selected.
    model->answerPendingDelete = model->answers.items().value()[0];
    model->deletePendingAnswer();
    ASSERT_EVENTUALLY(model->answers.items().value().size() == 1);
    EXPECT_EQ(model->selectedAnswerID.value(), second.id);
    model->answerPendingDelete = model->answers.items().value()[0];
    model->deletePendingAnswer();
    ASSERT_EVENTUALLY(model->answers.items().value().isEmpty());
    // With no answer left to move to, the selection becomes empty and does not keep the ID of a
    // deleted answer.
    EXPECT_FALSE(model->selectedAnswerID.value().has_value());
}

TEST_F(CareerToolsModelTest, HostCountersCommandThePaneOnlyWhenTheyChange)
{
    // The counters start above zero: the values found when following begins are only a starting
    // point, and 3 must not open the editor.
    QProperty<int> add{3}, refresh{7};
    const auto model = open(CareerTab::offers);
    model->followHost(&add, refresh);
    ASSERT_EVENTUALLY(service.requestCount(offersRoute) == 1);
    EXPECT_FALSE(model->offerEditorTarget.value().has_value());
    add = 4;
    // The default target is the one for adding an offer, and it is set as soon as the counter
    // changes.
    EXPECT_EQ(model->offerEditorTarget.value(), OfferEditorTarget{});
    refresh = 8;
    // One request came from opening the pane and one from the refresh counter.
    ASSERT_EVENTUALLY(service.requestCount(offersRoute) == 2);
}

TEST_F(CareerToolsModelTest, AdviceWaitsForTheLastRequestAndSurvivesAFailure)
{
    const auto model = opened(CareerTab::answers);
    const standin::HeldReply advice = service.holdNext("POST /api/answers/career-advice");
    model->requestCareerAdvice();
    // Made while the first request is held and the model is busy, so it is dropped and not queued;
    // the count below stays at 1.
    model->requestCareerAdvice();
    EXPECT_TRUE(model->busy.value());
    advice.release();
    ASSERT_EVENTUALLY(model->careerAdvice.value().has_value());
    EXPECT_EQ(service.requestCount("POST /api/answers/career-advice"), 1);

    service.replaceNext("POST /api/answers/career-advice", Reply::refusal(502, "Model asleep."));
    model->requestCareerAdvice();
    ASSERT_EVENTUALLY(model->errorMessage.value() == "Model asleep.");
    // The advice from the first request stays on show beside the new error.
    EXPECT_TRUE(model->careerAdvice.value().has_value());
}

} // namespace
