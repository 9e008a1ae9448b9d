#include "Screens/QuestionCards/DailyStudy/DailyStudySheet.h"

#include "Data/QuorvantaRepository.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"
#include "Screens/QuestionCards/QuestionCardsScreen.h"
#include "Session/Workspace.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QKeyEvent>
#include <QTest>

using standin::Reply;

namespace {

// The star stands for the card's ID, so grades of different cards are counted together.
constexpr auto reviewRoute = "POST /api/question-cards/*/review";

struct DailyStudySheetTest : testing::Test, WorkspaceFixture {
    DailyStudySheetTest() : WorkspaceFixture({.service = {.sampleData = true}}) {}

    void openTab()
    {
        model = std::make_shared<QuestionCardsModel>(app);
        // The page owns a hold on the model, which therefore lasts as long as its view.
        window.emplace(questionCardsPage(model.get()).owning(model->holdForView()), QSize(1180, 760));
        ASSERT_EVENTUALLY(!model->loading.value() && model->due.cards.value().size() == 4);
        window->click(u"Study (4)"_s);
        // Waits for the first card, so that keys pressed next reach the open sheet.
        window->get(u"Card 1 of 4"_s);
    }

    /// The progress bar of that name, as a screen reader finds it.
    QAccessibleInterface *progressBar(const QString &name) const
    {
        for (QAccessibleInterface *object : accessibleObjects(window->window())) {
            if (object->role() == QAccessible::ProgressBar && object->text(QAccessible::Name) == name)
                return object;
        }
        return nullptr;
    }

    static double valueOf(QAccessibleInterface *bar)
    {
        // A bar that is not found gives -1, which no expected progress equals, so the check fails
        // without a crash.
        return bar && bar->valueInterface() ? bar->valueInterface()->currentValue().toDouble() : -1;
    }

    std::string lastRating() const { return service.lastRequest(reviewRoute).body; }

    // Declared before the window and so destroyed after it.
    std::shared_ptr<QuestionCardsModel> model;
    std::optional<WindowDriver> window;
};

TEST_F(DailyStudySheetTest, TheKeyboardAloneStudiesEveryDueCard)
{
    openTab();
    // Grades wait for the answer, and the answer for Space.
    window->press(Qt::Key_3);
    EXPECT_EQ(service.requestCount(reviewRoute), 0);
    window->press(Qt::Key_Space);
    window->get(u"Rate your recall (SM-2 schedules next review)"_s);
    window->press(Qt::Key_Space);
    // A second Space neither grades the card nor moves on.
    EXPECT_TRUE(window->shows(u"Card 1 of 4"_s));

    // The keys 1 to 4 do not send their own number: they stand for the ratings 0, 2, 4 and 5.
    const std::vector<std::pair<Qt::Key, std::string>> grades{{Qt::Key_1, R"({"rating":0})"},
        {Qt::Key_2, R"({"rating":2})"}, {Qt::Key_3, R"({"rating":4})"}, {Qt::Key_4, R"({"rating":5})"}};
    for (std::size_t index = 0; index < grades.size(); ++index) {
        // The first card has been flipped above; each later one comes with its answer hidden.
        if (index > 0) {
            window->get(u"Card %1 of 4"_s.arg(index + 1));
            window->press(Qt::Key_Space);
        }
        window->press(grades[index].first);
        // Waiting for the exact count shows that one key sends one grade, before its body is read.
        ASSERT_EVENTUALLY(service.requestCount(reviewRoute) == index + 1);
        EXPECT_EQ(lastRating(), grades[index].second);
    }
    window->get(u"Daily Study Complete!"_s);
    EXPECT_TRUE(window->shows(u"Reviewed 4 card(s). Next review dates have been scheduled via SM-2."_s));
    EXPECT_TRUE(window->shows(u"Session 4/4 · Reviewed today: 4 · Shortcuts: Space to flip, 1–4 to rate"_s));
    window->screenshot(u"daily-complete"_s);
    window->click(u"Back to Cards"_s);
    // The banner follows the service's figures once the due list is fetched again.
    ASSERT_EVENTUALLY(window->shows(u"All Caught Up"_s));
}

TEST_F(DailyStudySheetTest, BothProgressBarsSayWhatTheyMeasureAndHowFarItIs)
{
    openTab();
    // Nothing reviewed yet of the four due.
    EXPECT_EQ(valueOf(progressBar(u"Today's progress"_s)), 0);
    EXPECT_EQ(valueOf(progressBar(u"Session progress"_s)), 0);
    window->press(Qt::Key_Space);
    window->press(Qt::Key_4);
    window->get(u"Card 2 of 4"_s);
    // One of four cards is graded.
    EXPECT_EQ(valueOf(progressBar(u"Session progress"_s)), 25);
}

TEST_F(DailyStudySheetTest, NeitherAFocusedButtonNorAHeldKeyTakesTheKeys)
{
    openTab();
    // Puts the focus on a control of the sheet, which must not take Space as a click on itself.
    window->press(Qt::Key_Tab);
    window->press(Qt::Key_Space);
    window->get(u"Rate your recall (SM-2 schedules next review)"_s);
    window->press(Qt::Key_Return);
    // Return on the focused control does not close the sheet or change the card.
    EXPECT_TRUE(window->shows(u"Card 1 of 4"_s));

    QTest::keyPress(window->window().windowHandle(), Qt::Key_3);
    for (int repeat = 0; repeat < 5; ++repeat) {
        // The last argument marks the event as a repeat, as a key held down sends it without a
        // release between.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, u"3"_s, true);
        QCoreApplication::sendEvent(window->window().windowHandle(), &held);
    }
    QTest::keyRelease(window->window().windowHandle(), Qt::Key_3);
    window->get(u"Card 2 of 4"_s);
    // Had the repeats counted, the second card could have been graded as well.
    EXPECT_EQ(service.requestCount(reviewRoute), 1);
}

TEST_F(DailyStudySheetTest, AFailedGradeKeepsTheCardAndALateOneStillReports)
{
    openTab();
    service.replaceNext(reviewRoute, Reply::refusal(503, "Not now."));
    window->press(Qt::Key_Space);
    window->press(Qt::Key_4);
    window->get(u"Not now."_s);
    // The card and its answer stay, so the same key can try again at once.
    EXPECT_TRUE(window->shows(u"Card 1 of 4"_s));
    window->screenshot(u"daily-error"_s);

    const standin::HeldReply grade = service.holdNext(reviewRoute);
    window->press(Qt::Key_4);
    ASSERT_EVENTUALLY(grade.reached());
    // The old message goes as soon as the new attempt starts, not when it succeeds.
    EXPECT_FALSE(window->shows(u"Not now."_s));
    // Pressed while a grade is on its way, this must send nothing.
    window->press(Qt::Key_3);
    window->click(u"Done"_s);
    ASSERT_EVENTUALLY(!window->shows(u"Card 1 of 4"_s));
    // Counted after the sheet has closed and before the reply is let go, so that a further request
    // can be put down to the late grade.
    const std::size_t dueRequests = service.requestCount("GET /api/question-cards/due");
    grade.release();
    ASSERT_EVENTUALLY(service.requestCount("GET /api/question-cards/due") > dueRequests);
    // The refused grade and the held one; the key pressed between them added none.
    EXPECT_EQ(service.requestCount(reviewRoute), 2);
}

} // namespace
