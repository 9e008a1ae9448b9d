/*
 * Picks the login region from a name and brings a typed identifier into the form to send. The
 * region decides which of two checks runs, on text already trimmed at both ends.
 */
#include "Domain/LoginRegion.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

std::optional<QString> mobileNumber(QString typed)
{
    static const QRegularExpression separators("[ ()-]");
    // Only the eleven digits are captured, so "+86 139-0000-0000" and "13900000000" give the same
    // result.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(R"((?:\+?86)?(1[3-9][0-9]{9}))"));
    const QRegularExpressionMatch match = number.match(typed.remove(separators));
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

std::optional<QString> emailAddress(const QString &typed)
{
    const QStringList pieces = typed.split('@');
    const bool plausible = pieces.size() == 2 && !pieces[0].isEmpty() && pieces[1].contains('.')
        && std::ranges::none_of(typed, [](QChar character) { return character.isSpace(); });
    return plausible ? std::optional(typed) : std::nullopt;
}

} // namespace

LoginRegion loginRegionNamed(const QString &name)
{
    const QString key = name.trimmed().toLower();
    return key == u"cn" || key == u"china" ? LoginRegion::china : LoginRegion::overseas;
}

std::optional<QString> normalizedIdentifier(LoginRegion region, const QString &typed)
{
    return usesPhone(region) ? mobileNumber(typed.trimmed()) : emailAddress(typed.trimmed());
}
