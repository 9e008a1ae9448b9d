#pragma once

#include <QString>

/// Cents as dollars with two decimals, the sign after the "$": 1999 is "$19.99" and -150 is "$-1.50". In both
/// languages.
inline QString dollars(qint64 cents)
{
    return QString::asprintf("$%.2f", static_cast<double>(cents) / 100);
}

/// Cents as a plain number with two decimals, for texts that bring their own "$".
inline QString dollarFigure(qint64 cents)
{
    return QString::asprintf("%.2f", static_cast<double>(cents) / 100);
}
