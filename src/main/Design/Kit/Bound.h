#pragma once

#include "Core/Phrase.h"

#include <QProperty>

#include <concepts>
#include <functional>
#include <memory>

namespace ui {

/// A value that belongs to a view. Copies share it, so lambdas capture it by value.
template <typename T> class State {
public:
    explicit State(T initial = {}) : m_property(std::make_shared<QProperty<T>>(std::move(initial))) {}

    decltype(auto) operator()() const { return m_property->value(); }
    const T *operator->() const
    {
        m_property->value(); // Registers the dependency.
        return &m_property->valueBypassingBindings();
    }
    void set(T value) const { m_property->setValue(std::move(value)); }
    void toggle() const
        requires std::same_as<T, bool>
    {
        set(!m_property->value());
    }

private:
    std::shared_ptr<QProperty<T>> m_property;
};

/// A `QProperty`, or anything that reads like one.
template <typename P>
concept Observable =
    !std::invocable<const P &> && !std::copy_constructible<P> && requires(const P &property) { property.value(); };

/// A view's argument: a constant, a phrase, a property (which must outlive the view), a `State`, or a lambda that
/// reads any of them. The view follows it.
template <typename T> class Bound {
public:
    Bound() = default;

    template <typename U>
        requires(std::convertible_to<U, T> && !std::invocable<const U &> && !Observable<U>
            && !(std::is_pointer_v<U> && std::same_as<T, bool>))
    Bound(U constant) : m_constant(std::move(constant))
    {}

    template <Observable P>
    Bound(const P &property)
        requires std::convertible_to<decltype(property.value()), T>
        : m_read([&property]() -> T { return property.value(); })
    {}

    template <typename F>
        requires(!std::same_as<F, Bound> && std::convertible_to<std::invoke_result_t<const F &>, T>)
    Bound(F read) : m_read(std::move(read))
    {}

    /// Words: a property or a lambda that gives a phrase, worded each time it is read.
    template <Observable P>
    Bound(const P &property)
        requires(std::same_as<T, QString> && std::same_as<std::remove_cvref_t<decltype(property.value())>, Phrase>)
        : m_read([&property] { return property.value()(); })
    {}

    template <typename F>
        requires(std::same_as<T, QString> && !std::same_as<F, Phrase>
            && std::same_as<std::remove_cvref_t<std::invoke_result_t<const F &>>, Phrase>)
    Bound(F read) : m_read([read = std::move(read)] { return read()(); })
    {}

    T operator()() const { return m_read ? m_read() : m_constant; }
    bool isConstant() const { return !m_read; }

private:
    T m_constant{};
    std::function<T()> m_read;
};

/// A value that a control both shows and changes: a property, a `State`, or a getter and a setter.
template <typename T> class Binding {
public:
    /// Bound to a value of its own.
    Binding() : Binding(State<T>()) {}
    Binding(Bound<T> get, std::function<void(T)> set) : m_get(std::move(get)), m_set(std::move(set)) {}
    Binding(State<T> state) : Binding(state, [state](T value) { state.set(std::move(value)); }) {}
    template <Observable P>
    Binding(P &property)
        requires std::same_as<std::remove_cvref_t<decltype(property.value())>, T>
        : Binding(property, [&property](T value) { property = std::move(value); })
    {}
    /// Shows a phrase held in a property, worded as it is read; what the control writes stays as it is written.
    template <Observable P>
    Binding(P &property)
        requires(std::same_as<T, QString> && std::same_as<std::remove_cvref_t<decltype(property.value())>, Phrase>)
        : Binding([&property] { return property.value()(); },
              [&property](QString value) { property = value.isEmpty() ? Phrase() : verbatim(std::move(value)); })
    {}

    T operator()() const { return m_get(); }
    void set(T value) const { m_set(std::move(value)); }

private:
    Bound<T> m_get;
    std::function<void(T)> m_set;
};

using Text = Bound<QString>;
using Flag = Bound<bool>;
using Number = Bound<double>;
using Action = std::function<void()>;

/// The current value of a property, a `State`, a lambda or a constant.
template <typename Source> auto valueOf(const Source &source)
{
    if constexpr (Observable<Source>)
        return source.value();
    else if constexpr (std::invocable<const Source &>)
        return source();
    else
        return source;
}

template <typename Source> using ValueOf = decltype(valueOf(std::declval<const Source &>()));

/// Binds to one field of a record held in a property: `textField(member(model->draft, &Draft::title))`.
template <typename Record, typename T> Binding<T> member(std::type_identity_t<Binding<Record>> record, T Record::*field)
{
    return {[record, field] { return record().*field; },
        [record, field](T value) {
            Record changed = record();
            changed.*field = std::move(value);
            record.set(std::move(changed));
        }};
}

/// One of two values, as `condition` says: `.color(either(selected, Theme::ink, Theme::muted))`.
template <typename A, typename B> auto either(Flag condition, A whenTrue, B whenFalse)
{
    return [=] { return condition() ? whenTrue : whenFalse; };
}

Flag isNot(Flag flag);
Flag notEmpty(Text text);

} // namespace ui
