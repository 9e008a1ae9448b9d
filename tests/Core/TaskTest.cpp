/*
 * Checks the coroutine tools: tasks and the slots and groups that own them, shared runs, workers
 * and streams. Many tests put a TestClock in place, so that sleeps end when the test advances it
 * and the order of events is exact. The recurring questions are what happens to a wait when its
 * owner cancels it, replaces it or goes away, and where a failure ends up. Flags held by a
 * BusyScope show whether a coroutine's frame is still alive.
 */
#include "Core/Activity.h"
#include "Core/Concurrency.h"
#include "Core/SharedTask.h"
#include "Core/Stream.h"
#include "Core/Worker.h"
#include "support/TestClock.h"
#include "support/Testing.h"

#include <QThread>

#include <latch>

namespace {

// The value is fixed at the start and handed over when the delay ends, so tests can tell which of
// several runs gave a result.
Task<int> after(Duration delay, int value)
{
    co_await sleepFor(delay);
    co_return value;
}

Task<int> failingAfter(Duration delay)
{
    co_await sleepFor(delay);
    throw Failure(u"broken"_s);
}

// Drops the result, so that waits of different types fit into one list of Task<>.
template <class Awaitable> Task<> ignoring(Awaitable awaitable)
{
    co_await awaitable;
}

struct Model {
    QProperty<bool> loading;
    QProperty<QString> error;
    int value = 0;
    TaskSlot slot;

    Task<> load(Task<int> source)
    {
        const BusyScope busy(loading);
        value = co_await source;
    }
    // Starting a load in the slot cancels the one before it, so the value comes from the latest.
    void refresh(Task<int> source) { slot.start(reportingTo(error, load(std::move(source)))); }
};

} // namespace

TEST(Task, TheLatestLoadWinsAndReportsItsFailure)
{
    TestClock clock;
    Model model;
    model.refresh(after(10ms, 1));
    model.refresh(after(20ms, 2));
    // Past the 10 ms of the first load: a value of 0 shows that it was cancelled and not merely
    // overtaken.
    clock.advance(19ms);
    EXPECT_TRUE(model.loading);
    EXPECT_EQ(model.value, 0);
    clock.advance(1ms);
    EXPECT_FALSE(model.loading);
    EXPECT_EQ(model.value, 2);
    EXPECT_EQ(model.error.value(), "");

    model.refresh(failingAfter(1ms));
    clock.advance(1ms);
    EXPECT_EQ(model.error.value(), "broken");
    EXPECT_FALSE(model.slot.isRunning());
}

TEST(Task, OverlappingActionsLeaveAnEarlierFailureStanding)
{
    TestClock clock;
    QProperty<QString> error;
    TaskGroup actions;
    const auto succeeding = [](Duration takes) -> Task<> { co_await after(takes, 1); };
    actions.start(reportingTo(error, ignoring(failingAfter(1ms)), {.keepsEarlier = true}));
    clock.advance(1ms);
    // This action succeeds, yet with keepsEarlier it must not wipe out the failure of the one
    // before.
    actions.start(reportingTo(error, succeeding(1ms), {.keepsEarlier = true}));
    clock.advance(1ms);
    EXPECT_EQ(error.value(), "broken");

    // Without the option, the next action starts afresh.
    actions.start(reportingTo(error, succeeding(1ms)));
    // The clock has not moved: the error is cleared when the action starts, not when it succeeds.
    EXPECT_EQ(error.value(), "");
}

TEST(Task, OverlappingWorkKeepsAFlagBusyUntilTheLastEnds)
{
    TestClock clock;
    QProperty<bool> saving;
    TaskGroup saves;
    const auto save = [&](Duration takes) -> Task<> {
        // Scopes on one flag overlap: after 10 ms the first ends, and the flag stays true for the
        // second until 20 ms.
        const BusyScope busy(saving);
        co_await sleepFor(takes);
    };
    saves.start(save(10ms));
    saves.start(save(20ms));
    clock.advance(10ms);
    EXPECT_TRUE(saving);
    clock.advance(10ms);
    EXPECT_FALSE(saving);

    saves.start(save(10ms));
    // Cancelling destroys the waiting frame and with it the scope, so the flag falls without the
    // clock moving.
    saves.cancel();
    EXPECT_FALSE(saving);
}

TEST(Task, CancellationEndsEachKindOfWaitAtOnce)
{
    bool isAborted = false;
    const Completion<> transfer;
    transfer.onCancel([&] { isAborted = true; });
    Stream<int> stream;
    SharedTask<int> shared;

    std::vector<Task<>> waits;
    waits.push_back(sleepFor(1h));
    waits.push_back(ignoring(transfer));
    waits.push_back(ignoring(stream.next()));
    waits.push_back(ignoring(shared.join(after(1h, 0))));
    waits.push_back(ignoring(whenAll(after(1h, 0), sleepFor(1h))));
    waits.push_back(ignoring(within(1h, after(1h, 0))));
    waits.push_back(ignoring(attempt(after(1h, 0))));
    // Only a request to stop ends this loop, so the worker would spin for ever if cancelling did
    // not reach it.
    waits.push_back(onWorker([](const std::stop_token &stop) {
        while (!stop.stop_requested())
            QThread::yieldCurrentThread();
    }));
    for (Task<> &wait : waits) {
        Running running(std::move(wait));
        EXPECT_FALSE(running.isFinished());
        running.cancel();
        // No time is given between cancelling and this check: the wait must have ended within
        // cancel itself.
        ASSERT_TRUE(running.isFinished());
        EXPECT_THROW(running.result(), Cancelled);
    }
    EXPECT_TRUE(isAborted);
}

TEST(Task, AResultThatIsReadyIsNotAppliedAfterCancellation)
{
    const Completion<int> reply;
    Model model;
    model.refresh(taskFrom([reply]() -> Task<int> { co_return co_await reply; }));
    reply.succeed(7);
    // The reply is there, but the waiting load resumes only with the next events. Cancelling in
    // between must win, or an abandoned result would still be stored.
    model.slot.cancel();
    processPendingEvents();
    EXPECT_EQ(model.value, 0);
    EXPECT_FALSE(model.loading);
}

TEST(Task, CancellingItsOwnSlotTakesEffectAtTheNextAwait)
{
    TestClock clock;
    QStringList steps;
    TaskSlot slot;
    slot.start([&]() -> Task<> {
        co_await sleepFor(1ms);
        // Replaces the very task that is running. Its code goes on to the next co_await, hence
        // "ran on", and ends there, even though that sleep is for 0 ms.
        slot.start([&]() -> Task<> {
            co_await sleepFor(1ms);
            steps << "successor";
        });
        steps << "ran on";
        co_await sleepFor(0ms);
        steps << "not reached";
    });
    clock.advance(5ms);
    EXPECT_EQ(steps, QStringList({"ran on", "successor"}));
}

TEST(Task, TheOwnerMayBeDestroyedWhileAWorkerRuns)
{
    const auto gate = std::make_shared<std::latch>(1);
    auto model = std::make_unique<Model>();
    // The latch holds the worker until the model is gone, so the result is bound to come too late
    // for it.
    model->refresh(onWorker([gate] {
        gate->wait();
        return 1;
    }));
    model.reset();
    gate->count_down();
    waitForWorkers();
    processPendingEvents();
    // Just the test's own pointer is left, so the worker's function and what it captured have been
    // freed.
    EXPECT_EQ(gate.use_count(), 1);
}

TEST(Task, AFailureNobodyAwaitsIsLoggedAndQuittingFreesWhatIsInFlight)
{
    TestClock clock;
    // Capturing starts before the spawn, as the failure is written to the log while the clock
    // advances.
    testing::internal::CaptureStderr();
    spawn(ignoring(failingAfter(1ms)));
    clock.advance(1ms);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("broken"));

    const auto held = std::make_shared<int>();
    spawn([held]() -> Task<> { co_await sleepFor(1h); });
    // One owner is the test and the other the spawned function, which must be let go when the
    // tasks are cancelled.
    EXPECT_EQ(held.use_count(), 2);
    cancelSpawnedTasks();
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Task, ALongLoopOfImmediateResultsDoesNotGrowTheStack)
{
    const auto one = []() -> Task<int> { co_return 1; };
    const auto sum = [&]() -> Task<int> {
        int total = 0;
        // If each immediate result resumed its caller by a nested call, 200,000 rounds would
        // overflow the stack.
        for (int step = 0; step < 200'000; ++step)
            total += co_await one();
        co_return total;
    };
    EXPECT_EQ(await(sum()), 200'000);
}

TEST(Task, ConcurrentTasksOverlapAndTheFirstFailureEndsTheRest)
{
    TestClock clock;
    // The two run side by side, so they take the longer time, 30 ms, and not the sum of 50.
    Running both(whenAll(after(30ms, 1), after(20ms, 2)));
    Running failing(whenAll(after(1h, 1), failingAfter(10ms)));
    Running late(within(25ms, after(26ms, 1)));
    Running inTime(within(25ms, after(24ms, 1)));
    clock.advance(30ms);
    EXPECT_EQ(both.result(0ms), std::tuple(1, 2));
    EXPECT_THROW(failing.result(0ms), Failure);
    // The hour-long sleep would have this much left after 30 ms. Its absence shows that the
    // failure at 10 ms ended it.
    EXPECT_FALSE(clock.hasSleeper(1h - 30ms));
    // 26 ms misses the limit of 25 and gives an empty result; 24 ms keeps within it.
    EXPECT_EQ(late.result(0ms), std::nullopt);
    EXPECT_EQ(inTime.result(0ms), 1);
}

TEST(Task, ASharedRunOutlivesItsCancelledWaiters)
{
    TestClock clock;
    SharedTask<int> shared;
    Running first(shared.join(after(10ms, 1)));
    first.cancel();
    // The first run is still going, so this waiter joins it and its own task is not used: the
    // result is 1, not 2.
    Running second(shared.join(after(1ms, 2)));
    clock.advance(10ms);
    EXPECT_EQ(second.result(0ms), 1);

    // The shared run has ended, so this join starts a new one, whose failure reaches the waiter.
    Running third(shared.join(failingAfter(1ms)));
    clock.advance(1ms);
    EXPECT_THROW(third.result(0ms), Failure);
}

TEST(Task, WorkersGiveValuesAndFailuresBackOnTheMainThread)
{
    EXPECT_NE(await(onWorker([] { return QThread::currentThread(); })), QThread::currentThread());
    EXPECT_EQ(failureOf(onWorker([] { throw Failure(u"disk"_s); })), "disk");
}

TEST(Stream, DeliversWhatWasSentBeforeItsFailure)
{
    auto stream = Stream<int>::from([](auto sender) -> Task<> {
        sender.send(1);
        sender.send(co_await after(1ms, 2));
        throw Failure(u"cut"_s);
    });
    // The source fails right after its second value, and both values must still come before the
    // failure.
    EXPECT_EQ(await(stream.next()), 1);
    EXPECT_EQ(await(stream.next()), 2);
    EXPECT_EQ(failureOf(stream.next()), "cut");
}

TEST(Stream, BuffersAsToldAndStopsItsSourceWhenDropped)
{
    Stream<int> bounded(Buffering::bounded(1));
    Stream<int> newest(Buffering::newest());
    for (const int value : {1, 2}) {
        // With room for one, the second value is refused and the first stays; the newest buffer
        // instead replaces 1 with 2.
        EXPECT_EQ(bounded.sender().send(value), value == 1);
        newest.sender().send(value);
    }
    EXPECT_EQ(await(bounded.next()), 1);
    EXPECT_EQ(await(newest.next()), 2);

    QProperty<bool> isProducing;
    {
        const auto stream = Stream<int>::from([&](auto) -> Task<> {
            const BusyScope busy(isProducing);
            co_await sleepFor(1h);
        });
        // The source runs from the moment the stream is made, before a value is asked for;
        // dropping the stream at the end of the block destroys it.
        EXPECT_TRUE(isProducing);
    }
    EXPECT_FALSE(isProducing);
}
