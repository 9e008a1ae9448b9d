#pragma once

#include <QString>

/// A document's text as every reader gives it: without NULs, its line ends unified, and trimmed.
QString tidiedText(QString raw);

/// Tells a reader when its text holds the characters that it was asked for, so that it reads no further: more than
/// that many user-perceived characters once tidied, or more code units than they may take (`mostCodeUnits`), which is
/// how whoever asked tells that there is more.
class TextBudget {
public:
    explicit TextBudget(qsizetype characters) : m_characters(characters), m_nextCount(characters + 1) {}

    /// Cheap to ask after each addition: the text is counted again only once it has grown by half.
    bool isSpent(const QString &text);

    qsizetype characters() const { return m_characters; }

private:
    qsizetype m_characters;
    qsizetype m_nextCount;
    bool m_spent = false;
};
