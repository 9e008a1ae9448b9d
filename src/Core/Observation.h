#pragma once

#include <QProperty>

#include <functional>
#include <memory>
#include <vector>

/// Keeps a callback connected for as long as it exists. It may outlive what it listens to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> connection) : m_connection(std::move(connection)) {}

private:
    std::shared_ptr<void> m_connection;
};

/// An event with any number of listeners, for what happens rather than what is. Main thread only.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(const Args &...)>;

    Subscription connect(Listener listener) const
    {
        std::erase_if(m_listeners, [](const auto &entry) { return entry.expired(); });
        auto connection = std::make_shared<Listener>(std::move(listener));
        m_listeners.push_back(connection);
        return Subscription(std::move(connection));
    }

    void notify(const Args &...args) const
    {
        // A copy, since a listener may connect another or destroy this signal.
        for (const auto &entry : std::vector(m_listeners)) {
            if (const auto listener = entry.lock())
                (*listener)(args...);
        }
    }

private:
    mutable std::vector<std::weak_ptr<Listener>> m_listeners;
};

/// Calls `changed` after each change of `property`.
template <class T> Subscription observe(const QProperty<T> &property, std::function<void()> changed)
{
    // The call holds its own reference, so that a callback may drop its subscription.
    auto callback = [shared = std::make_shared<std::function<void()>>(std::move(changed))] {
        const auto kept = shared;
        (*kept)();
    };
    return Subscription(std::make_shared<QPropertyNotifier>(property, std::move(callback)));
}

/// Calls `apply` with the value of `compute` now, and again whenever the properties that it reads change that value.
/// `compute` may read at most four properties: Qt 6.4 crashes on more. A view's bindings have no such limit.
template <class Compute, class Apply> Subscription watch(Compute compute, Apply apply)
{
    using T = std::decay_t<std::invoke_result_t<Compute &>>;
    struct Watch {
        QProperty<T> value;
        Subscription changes;
    };
    const auto state = std::make_shared<Watch>();
    state->value.setBinding(std::move(compute));
    const auto update = [value = &state->value, apply = std::move(apply)] { apply(T(value->value())); };
    state->changes = observe(state->value, update);
    update();
    return Subscription(state);
}

/// Changes a property's value in place, notifying once: `modify(jobs, [&](auto &list) { list.append(job); })`.
template <class T, class Change> void modify(QProperty<T> &property, Change change)
{
    T value = property.value();
    change(value);
    property.setValue(std::move(value));
}
