#pragma once

#include "Core/JSONValue.h"
#include "Core/Observation.h"
#include "Core/TaskSlot.h"
#include "Core/Worker.h"

#include <map>

/// The user's stored preferences: one JSON file in the configuration folder, written shortly after each change and off
/// the main thread. Reading inside a binding makes it follow the key. Main thread only.
class Settings {
public:
    /// Null where nothing is stored.
    JSONValue value(const QString &key) { return property(key).value(); }
    bool contains(const QString &key) { return !value(key).isNull(); }
    void set(const QString &key, const JSONValue &value);
    void remove(const QString &key) { set(key, nullptr); }

    const QProperty<JSONValue> &property(const QString &key) { return m_values[key]; }

    /// Takes over what the file holds now, dropping unsaved changes.
    void reload();
    /// Returns once every change is on disk. For quitting.
    void flush();

private:
    Task<> saveSoon();
    void save();

    std::map<QString, QProperty<JSONValue>> m_values;
    WorkerQueue m_writer;
    TaskSlot m_pendingSave;
};

Settings &settings();

/// What the file `<domain>.json` in the configuration folder holds: nothing if it is missing or cannot be read.
JSONValue::Object storedSettings(QStringView domain);

/// One preference as a property: assigning stores it, and all Settings of one key stay alike.
/// `T` is bool, a number or QString; a stored value of another type counts as none.
template <class T> class Setting : public QProperty<T> {
public:
    Setting(QString key, T fallback) : m_key(std::move(key)), m_fallback(std::move(fallback))
    {
        this->setValue(stored());
        m_storeChanges = observe(settings().property(m_key), [this] { this->setValue(stored()); });
        m_ownChanges = observe(*this, [this] {
            if (this->value() != stored())
                settings().set(m_key, this->value());
        });
    }

    Setting &operator=(T value)
    {
        this->setValue(std::move(value));
        return *this;
    }

private:
    T stored() const
    {
        const JSONValue value = settings().property(m_key).valueBypassingBindings();
        if constexpr (std::same_as<T, QString>)
            return value.string().value_or(m_fallback);
        else if constexpr (std::same_as<T, bool>)
            return value.boolean().value_or(m_fallback);
        else
            return static_cast<T>(qBound<double>(
                std::numeric_limits<T>::lowest(), value.number().value_or(m_fallback), std::numeric_limits<T>::max()));
    }

    QString m_key;
    T m_fallback;
    Subscription m_storeChanges;
    Subscription m_ownChanges;
};
