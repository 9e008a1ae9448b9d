#pragma once

#include "Core/Literals.h"

#include <QProperty>
#include <QString>

#include <functional>

/// The code of the interface language ("zh", "en", "ja", ...). Main thread only; the localisation layer sets it.
QProperty<QString> &interfaceLanguage();

/// Whether the interface is in Chinese. Bindings that ask follow the language; other threads may ask too.
bool isChineseInterface();

/// A text that is worded in the interface language each time it is read, so a view bound to it follows the language.
class Phrase {
public:
    Phrase() = default;
    explicit Phrase(std::function<QString()> word) : m_word(std::move(word)) {}

    QString operator()() const { return m_word ? m_word() : QString(); }
    operator QString() const { return (*this)(); }

    /// Fills in %1, %2, ... in one pass, so that a value which itself contains "%1" stays as it is.
    template <class... Values> Phrase arg(const Values &...values) const
    {
        return Phrase([word = *this, ... texts = asText(values)] { return word().arg(texts...); });
    }

private:
    template <class T> static QString asText(const T &value)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return QString::number(value);
        else
            return value;
    }

    std::function<QString()> m_word;
};

/// The Chinese text in a Chinese interface, the English one in any other.
Phrase text(QString chinese, QString english);
