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

    /// Words it in the language of the moment. That is the only way to its words, so that a text worded once, which
    /// will not follow a switch of the language, is a visible call.
    QString operator()() const { return m_word ? m_word() : QString(); }
    /// Whether it says nothing in the language of the moment.
    bool isEmpty() const { return (*this)().isEmpty(); }

    /// Fills in %1, %2, ... in one pass, so that a value which itself contains "%1" stays as it is. A value that is a
    /// phrase is worded when this one is.
    template <class... Values> Phrase arg(const Values &...values) const
    {
        return Phrase([word = *this, ... held = held(values)] { return word().arg(wordOf(held)...); });
    }

private:
    template <class T> static auto held(const T &value)
    {
        if constexpr (std::is_same_v<T, Phrase>)
            return value;
        else if constexpr (std::is_arithmetic_v<T>)
            return QString::number(value);
        else
            return QString(value);
    }
    static QString wordOf(const QString &words) { return words; }
    static QString wordOf(const Phrase &phrase) { return phrase(); }

    std::function<QString()> m_word;
};

/// Compares the wording of the moment.
inline bool operator==(const Phrase &phrase, const QString &words)
{
    return phrase() == words;
}
/// Two phrases are not compared: they may be worded alike in one language and not in another. So a property that
/// holds a phrase takes every phrase it is given.
bool operator==(const Phrase &, const Phrase &) = delete;

/// The same words in every language: what the service or the user wrote.
inline Phrase verbatim(QString words)
{
    return Phrase([words = std::move(words)] { return words; });
}

/// The Chinese text in a Chinese interface, the English one in any other.
Phrase text(QString chinese, QString english);
