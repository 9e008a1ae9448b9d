#pragma once

#include "Core/Completion.h"
#include "Core/TaskSlot.h"

#include <deque>
#include <limits>

/// What a stream does with values that its reader has not taken yet.
struct Buffering {
    size_t capacity = std::numeric_limits<size_t>::max();
    bool dropsOldest = false;

    /// A value that does not fit is refused.
    static constexpr Buffering bounded(size_t capacity) { return {capacity, false}; }
    /// A value that does not fit pushes out the oldest.
    static constexpr Buffering newest(size_t capacity = 1) { return {capacity, true}; }
};

/// Values that arrive over time, for one reader: `while (auto value = co_await stream.next())`.
/// Destroying the stream, as cancelling its reader does, stops its source. Main thread only.
template <class T> class [[nodiscard]] Stream {
    struct State {
        Buffering buffering;
        std::deque<T> values;
        std::exception_ptr error;
        bool isEnded = false;
        Completion<> changed;
    };

public:
    /// The writing end. It may outlive the stream.
    class Sender {
    public:
        /// False if the value was refused: the stream is over, or full.
        bool send(T value) const
        {
            if (!isOpen())
                return false;
            const auto state = m_state.lock();
            if (state->values.size() >= state->buffering.capacity) {
                if (!state->buffering.dropsOldest)
                    return false;
                state->values.pop_front();
            }
            state->values.push_back(std::move(value));
            state->changed.succeed();
            return true;
        }

        /// Ends the stream. The reader gets the values still waiting, and then the error if there is one.
        void finish(std::exception_ptr error = nullptr) const
        {
            if (!isOpen())
                return;
            const auto state = m_state.lock();
            state->isEnded = true;
            state->error = std::move(error);
            state->changed.succeed();
        }

        bool isOpen() const
        {
            const auto state = m_state.lock();
            return state && !state->isEnded;
        }

    private:
        friend Stream;
        std::weak_ptr<State> m_state;
    };

    /// A stream to be fed through sender().
    explicit Stream(Buffering buffering = {}) { m_state->buffering = buffering; }

    /// A stream fed by the coroutine `produce(Sender)`, which starts at once. Its end or failure ends the stream.
    template <class Producer> static Stream from(Producer produce, Buffering buffering = {})
    {
        Stream stream(buffering);
        stream.m_source = std::make_unique<TaskSlot>();
        stream.m_source->start(feed(std::move(produce), stream.sender()));
        return stream;
    }

    Sender sender() const
    {
        Sender sender;
        sender.m_state = m_state;
        return sender;
    }

    /// The next value, or none at the end. Throws the source's failure.
    Task<std::optional<T>> next() { return nextOf(m_state); }

private:
    template <class Producer> static Task<> feed(Producer produce, Sender sender)
    {
        try {
            co_await produce(sender);
            sender.finish();
        } catch (...) {
            sender.finish(std::current_exception());
        }
    }

    static Task<std::optional<T>> nextOf(std::shared_ptr<State> state)
    {
        while (state->values.empty() && !state->isEnded) {
            state->changed = {};
            co_await state->changed;
        }
        if (state->values.empty()) {
            if (state->error)
                std::rethrow_exception(std::exchange(state->error, nullptr));
            co_return std::nullopt;
        }
        T value = std::move(state->values.front());
        state->values.pop_front();
        co_return value;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::unique_ptr<TaskSlot> m_source;
};
