#pragma once

#include "Core/Record.h"

/// An account as the service reports it.
struct User {
    QString id;
    std::optional<QString> email;
    QString name;
    std::optional<QString> avatarUrl, createdAt, phoneNumber, countryCode;

    /// The name, or else the e-mail address, the phone number or the product's name.
    QString displayLabel() const;

    bool operator==(const User &) const = default;
};
BOOST_DESCRIBE_STRUCT(User, (), (id, email, name, avatarUrl, createdAt, phoneNumber, countryCode))
