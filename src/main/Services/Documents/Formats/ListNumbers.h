#pragma once

#include "Core/Literals.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <set>

/// A list level's counter as Word shows it, in the format that the level names as the XML format does ("decimal",
/// "lowerRoman", "chineseCounting", ...). Formats not known here are written in decimal; bullets and "none" in nothing.
QString listNumber(int number, QStringView format);

/// The name of a format that the binary format gives as a number.
QString listNumberFormatName(int code);

/// Word draws its usual bullets from symbol fonts, at code points that mean nothing in other fonts.
QString visibleBullets(QString text);

/// Word's lists have nine levels.
constexpr int listLevelCount = 9;

/// One level of a list as either Word format defines it, within the bounds that the counter keeps to.
struct ListLevel {
    /// The first number, and the format of the number as listNumber() names it.
    int start = 1;
    QString format = u"decimal"_s;
    /// What the label shows: each of the characters U+0000 to U+0008 stands for the number of the level of that index.
    QString text;
    /// What follows the label.
    QString suffix = u" "_s;
    /// Shows the numbers of every level in decimal.
    bool legal = false;
    /// A level begins anew after a paragraph of any level above it, or, when this is given, of one of the levels above
    /// this index (so never when it is 0).
    std::optional<int> restartLimit;

    /// A level's text is kept to this many characters, and a label to half as many: no more than some tens of bytes
    /// of markup or a few bytes of a binary file take, so that no list makes its paragraphs grow far beyond them.
    static constexpr qsizetype longestText = 64;
    static constexpr qsizetype longestLabel = 32;

    /// The text as the XML format writes it, "%1.%2", in the form above.
    static QString fromMarkup(QStringView text);
};

/// Counts the paragraphs of lists, in reading order, as Word numbers them.
class ListCounters {
public:
    /// An instance's levels, null where one is not defined, and the starts that it overrides.
    using Levels = std::array<const ListLevel *, listLevelCount>;
    using Starts = std::array<std::optional<int>, listLevelCount>;

    /// The label of the next paragraph at `level` of `instance`, with what follows it; empty when it has none.
    /// Paragraphs of every instance of one `list` count on together; the levels whose start an instance overrides
    /// begin anew at its first paragraph. A paragraph begins the levels above its own that it skips over, so that
    /// the next paragraph of such a level counts on from the level's start.
    QString next(qint64 list, qint64 instance, const Levels &levels, const Starts &starts, int level);

private:
    struct Counters {
        std::array<int, listLevelCount> values{};
        std::array<bool, listLevelCount> started{};
    };

    std::map<qint64, Counters> m_counters;
    std::set<qint64> m_begunInstances;
};
