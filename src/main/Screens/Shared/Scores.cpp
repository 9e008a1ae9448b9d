#include "Screens/Shared/Scores.h"

#include "Core/Phrase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

/// Far beyond any score, but a double that large has no exact digits left to show.
constexpr double largest = 1e15;

std::optional<double> shown(std::optional<double> score)
{
    if (!score || !std::isfinite(*score) || std::abs(*score) > largest)
        return {};
    return score;
}

} // namespace

std::optional<qint64> wholePoints(std::optional<double> score)
{
    const std::optional<double> points = shown(score);
    if (!points)
        return {};
    return qint64(std::round(*points));
}

Phrase scoreLabel(std::optional<double> score)
{
    const std::optional<qint64> points = wholePoints(score);
    return points ? text("%1分", "%1 pts").arg(*points) : Phrase();
}

QString scoreFigure(std::optional<double> score, int decimals)
{
    const std::optional<double> figure = shown(score);
    if (!figure)
        return {};
    // C's formatting, which Qt's would not be: it takes an exact half to the even neighbour.
    std::array<char, 32> written{};
    std::snprintf(written.data(), written.size(), "%.*f", std::clamp(decimals, 0, 6), *figure);
    QString digits = QString::fromLatin1(written.data());
    // A small negative score that rounds to nothing is nothing, not "-0".
    if (digits.startsWith(u'-') && QStringView(digits).sliced(1).toDouble() == 0)
        digits.remove(0, 1);
    return digits;
}

QString scoreOutOf100(std::optional<double> score, int decimals)
{
    const QString figure = scoreFigure(score, decimals);
    return figure.isEmpty() ? QString() : figure + QStringLiteral(" / 100");
}
