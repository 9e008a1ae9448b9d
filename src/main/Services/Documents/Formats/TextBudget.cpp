/*
 * Tidies raw text and tells when it has outgrown a character budget.
 */
#include "Services/Documents/Formats/TextBudget.h"

#include "Core/Literals.h"
#include "Core/TextRules.h"

QString tidiedText(QString raw)
{
    return raw.remove(QChar::Null).replace("\r\n"_L1, "\n"_L1).replace(u'\r', u'\n').trimmed();
}

bool TextBudget::isSpent(const QString &text)
{
    // No character takes less than one code unit.
    if (m_spent || text.size() < m_nextCount)
        return m_spent;
    const QString tidied = tidiedText(text);
    m_spent = isLongerThan(tidied, m_characters);
    // Text counted at 1000 code units is next counted at 1501; the 1 makes even empty text grow
    // first.
    m_nextCount = text.size() + text.size() / 2 + 1;
    return m_spent;
}
