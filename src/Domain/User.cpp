/*
 * Picks an account's label, treating an empty string like a missing value.
 */
#include "Domain/User.h"

QString User::displayLabel() const
{
    for (const QString &label : {name, email.value_or(QString()), phoneNumber.value_or(QString())}) {
        if (!label.isEmpty())
            return label;
    }
    return "Quorvanta";
}
