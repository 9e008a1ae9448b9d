#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/// An error whose message is fit to show to the user. Header-only, so that plug-ins can throw it too.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/// The text to show for any error.
inline QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}
