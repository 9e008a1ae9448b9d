#pragma once

#include "Design/Controls/Choices.h"

#include <QStringList>

/// The currencies in which the user enters amounts, in the order in which they are offered. Amounts are never converted
/// between them.
inline const QStringList supportedCurrencies{u"CNY"_s, u"USD"_s, u"HKD"_s, u"SGD"_s, u"EUR"_s, u"GBP"_s, u"JPY"_s};

/// The currencies for a picker, each titled by its code.
inline ui::Options currencyOptions()
{
    QList<ui::Option> options;
    for (const QString &code : supportedCurrencies)
        options.append({code, verbatim(code)});
    return options;
}
