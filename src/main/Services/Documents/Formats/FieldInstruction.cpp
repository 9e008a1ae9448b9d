#include "Services/Documents/Formats/FieldInstruction.h"

#include "Core/Literals.h"

#include <QStringList>

namespace {

/// The field's name, and where what follows it begins.
QStringView firstWord(QStringView text, qsizetype &end)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    end = start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return text.sliced(start, end - start);
}

/// Skips a switch of an equation, a backslash and its letters, and the number that some take.
qsizetype afterSwitch(QStringView text, qsizetype at)
{
    ++at;
    while (at < text.size() && text[at].isLetter())
        ++at;
    qsizetype digits = at;
    while (digits < text.size() && text[digits] == u' ')
        ++digits;
    const qsizetype numberStart = digits;
    while (digits < text.size() && (text[digits].isDigit() || text[digits] == u'-'))
        ++digits;
    return digits > numberStart ? digits : at;
}

/// The arguments of the parenthesised list that opens at `open`, split at the separators that stand outside any
/// inner list; the end is past its closing parenthesis. A backslash before a parenthesis or a separator escapes it.
QList<QStringView> arguments(QStringView text, qsizetype open, qsizetype &end)
{
    QList<QStringView> found;
    int depth = 0;
    qsizetype start = open + 1;
    for (end = open; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c == u'\\') {
            ++end;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            found.append(text.sliced(start, end - start));
            ++end;
            return found;
        } else if (depth == 1 && (c == u',' || c == u';')) {
            // Word writes the separator of lists of the system's language.
            found.append(text.sliced(start, end - start));
            start = end + 1;
        }
    }
    found.append(text.sliced(start));
    return found;
}

/// An argument as it reads: without the switches and parentheses of the equation, its escaped characters as they are.
QString plainArgument(QStringView argument)
{
    QString text;
    for (qsizetype at = 0; at < argument.size(); ++at) {
        const QChar c = argument[at];
        if (c == u'\\' && at + 1 < argument.size() && !argument[at + 1].isLetter()) {
            text += argument[++at];
        } else if (c == u'\\') {
            at = afterSwitch(argument, at) - 1;
        } else if (c != u'(' && c != u')') {
            text += c;
        }
    }
    return text.trimmed();
}

/// The base of a phonetic guide, `\o` overstriking its reading, raised by `\s\up`, on the base.
std::optional<QString> phoneticGuideBase(QStringView equation)
{
    for (qsizetype at = equation.indexOf(u'\\'); at >= 0 && at + 1 < equation.size();
        at = equation.indexOf(u'\\', at + 1)) {
        if (equation[at + 1] == u'*') {
            // A format switch, with its word or quoted name.
            qsizetype end = 0;
            const QStringView rest = equation.sliced(at + 2);
            const QStringView word = firstWord(rest, end);
            if (word.startsWith(u'"')) {
                const qsizetype quote = rest.indexOf(u'"', rest.indexOf(u'"') + 1);
                end = quote < 0 ? rest.size() : quote + 1;
            }
            at += 1 + end;
            continue;
        }
        if (equation[at + 1].toLower() != u'o' || (at + 2 < equation.size() && equation[at + 2].isLetter()))
            continue;
        // The overstrike's alignment, then its list.
        qsizetype open = at + 2;
        while (open < equation.size() && (equation[open] == u'\\' || equation[open] == u' '))
            open = equation[open] == u' ' ? open + 1 : afterSwitch(equation, open);
        if (open >= equation.size() || equation[open] != u'(')
            return std::nullopt;
        qsizetype end = 0;
        QString base;
        for (const QStringView argument : arguments(equation, open, end)) {
            if (!argument.trimmed().startsWith(u"\\s", Qt::CaseInsensitive))
                base += plainArgument(argument);
        }
        return base;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> fieldText(QStringView instruction)
{
    instruction = instruction.first(std::min(instruction.size(), longestFieldInstruction));
    qsizetype end = 0;
    const QStringView name = firstWord(instruction, end);
    if (name.compare(u"MACROBUTTON", Qt::CaseInsensitive) == 0) {
        // The macro's name, then the text.
        QStringView rest = instruction.sliced(end);
        firstWord(rest, end);
        return rest.sliced(end).trimmed().toString();
    }
    if (name.compare(u"EQ", Qt::CaseInsensitive) == 0)
        return phoneticGuideBase(instruction.sliced(end));
    return std::nullopt;
}
