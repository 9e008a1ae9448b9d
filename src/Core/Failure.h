#pragma once

#include "Core/Phrase.h"

#include <QByteArray>
#include <QString>

#include <exception>

/// An error whose message is fit to show to the user. Header-only, so that plug-ins can throw it too.
class Failure : public std::exception {
public:
    /// Words that stay as they are, such as the service's.
    explicit Failure(QString message) : Failure(verbatim(std::move(message))) {}
    /// Words of the program's own, which a message shown follows into another language.
    explicit Failure(Phrase message) : m_message(std::move(message)), m_utf8(m_message().toUtf8()) {}

    QString message() const { return m_message(); }
    const Phrase &phrase() const { return m_message; }
    /// In the language of the moment it was thrown.
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Phrase m_message;
    QByteArray m_utf8;
};

/// The text to show for any error, in the language of the moment.
inline QString messageOf(const std::exception &error)
{
    const auto *failure = dynamic_cast<const Failure *>(&error);
    return failure ? failure->message() : QString::fromUtf8(error.what());
}

/// The message to show for any error, worded when read: so a banner that shows it follows the language.
inline Phrase phraseOf(const std::exception &error)
{
    const auto *failure = dynamic_cast<const Failure *>(&error);
    return failure ? failure->phrase() : verbatim(QString::fromUtf8(error.what()));
}
