/*
 * Works out the label that stands before each list paragraph. ListCounters::next() is the centre:
 * it steps the counters held for a list, then walks the level's text and has listNumber() write
 * the counter that each level index stands for. The counters outlive each call, so a label depends
 * on the calls before it, and paragraphs must come in reading order. fromMarkup() and
 * listNumberFormatName() bring the XML and binary forms to the one form that next() and
 * listNumber() take.
 */
#include "Services/Documents/Formats/ListNumbers.h"

#include "Core/Literals.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Takes the largest value that still fits, again and again, so the table must stay in descending
// order with the subtractive pairs in it: 1994 gives m, cm, xc, iv. Zero would give an empty text.
QString romanNumeral(int number)
{
    static constexpr std::array<std::pair<int, const char16_t *>, 13> numerals = {
        {{1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"}, {90, u"xc"}, {50, u"l"}, {40, u"xl"},
            {10, u"x"}, {9, u"ix"}, {5, u"v"}, {4, u"iv"}, {1, u"i"}}};
    QString text;
    for (const auto &[value, numeral] : numerals) {
        for (; number >= value; number -= value)
            text += QStringView(numeral);
    }
    return text;
}

// Holds for 0 to 99 only, since the tens digit indexes the table. A single ten is written without
// its digit: 10 is 十, 12 is 十二, 20 is 二十 and 21 is 二十一.
QString chineseCount(int number)
{
    static constexpr char16_t digits[] = u"〇一二三四五六七八九";
    if (number < 10)
        return QString(QChar(digits[number]));
    const QString tens = number / 10 == 1 ? QString() : QString(QChar(digits[number / 10]));
    return tens + u'十' + (number % 10 ? QString(QChar(digits[number % 10])) : QString());
}

} // namespace

QString listNumber(int number, QStringView format)
{
    const bool upper = format.startsWith(u"upper");
    if (format == u"none" || format == u"bullet")
        return {};
    // 28 gives (28 - 1) % 26 = 1, a "b", written 27 / 26 + 1 = 2 times: "bb". The limit of 780
    // keeps this to 30 letters; numbers past it fall through to decimal.
    if ((format == u"lowerLetter" || format == u"upperLetter") && number > 0 && number <= 26 * 30) {
        // Past z the letter is doubled: aa, bb, ...
        const QChar letter(char16_t((upper ? u'A' : u'a') + (number - 1) % 26));
        return QString((number - 1) / 26 + 1, letter);
    }
    if ((format == u"lowerRoman" || format == u"upperRoman") && number > 0 && number < 4000) {
        const QString numeral = romanNumeral(number);
        return upper ? numeral.toUpper() : numeral;
    }
    if (format == u"decimalZero" && number >= 0 && number < 10)
        return u'0' + QString::number(number);
    // The circled numbers 1 to 20 have consecutive code points. The prefix test takes in the
    // Chinese variant of the format too.
    if (format.startsWith(u"decimalEnclosedCircle") && number > 0 && number <= 20)
        return QString(QChar(char16_t(u'①' + number - 1)));
    if ((format.startsWith(u"chineseCounting") || format == u"taiwaneseCountingThousand"
            || format == u"ideographDigital")
        && number >= 0 && number < 100)
        return chineseCount(number);
    if (format == u"ideographTraditional" && number > 0 && number <= 10)
        return QString(QChar(u"甲乙丙丁戊己庚辛壬癸"[number - 1]));
    return QString::number(number);
}

QString listNumberFormatName(int code)
{
    switch (code) {
    case 1:
        return u"upperRoman"_s;
    case 2:
        return u"lowerRoman"_s;
    case 3:
        return u"upperLetter"_s;
    case 4:
        return u"lowerLetter"_s;
    case 10:
        return u"ideographDigital"_s;
    case 18:
        return u"decimalEnclosedCircle"_s;
    case 22:
        return u"decimalZero"_s;
    case 23:
        return u"bullet"_s;
    case 28:
        return u"decimalEnclosedCircleChinese"_s;
    case 30:
        return u"ideographTraditional"_s;
    case 35:
        return u"taiwaneseCountingThousand"_s;
    case 37:
        return u"chineseCounting"_s;
    case 39:
        return u"chineseCountingThousand"_s;
    case 255:
        return u"none"_s;
    default:
        return u"decimal"_s;
    }
}

QString visibleBullets(QString text)
{
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        // Symbol fonts' characters lie in this private-use range; others are kept as they are.
        if (code < 0xF000 || code > 0xF0FF)
            continue;
        c = code == 0xF0A7 ? u'▪' : code == 0xF0D8 ? u'➢' : code == 0xF0FC ? u'✓' : u'•';
    }
    return text;
}

QString ListLevel::fromMarkup(QStringView text)
{
    QString levels;
    text = text.first(std::min(text.size(), longestText));
    for (qsizetype index = 0; index < text.size(); ++index) {
        // "%1" becomes U+0000 and "%9" U+0008. "%0", a "%" before anything but a digit and one at
        // the end give a negative level, and so stay as text.
        const int level = text[index] == u'%' && index + 1 < text.size() ? text[index + 1].digitValue() - 1 : -1;
        if (level >= 0 && level < listLevelCount) {
            levels += QChar(char16_t(level));
            ++index;
        } else if (text[index].unicode() >= listLevelCount) {
            // A literal character below U+0009 is dropped, as next() would take it for a level
            // index.
            levels += text[index];
        }
    }
    return levels;
}

QString ListCounters::next(qint64 list, qint64 instance, const Levels &levels, const Starts &starts, int level)
{
    // An undefined level or one out of range returns before any counter is touched.
    const ListLevel *shown = level >= 0 && level < listLevelCount ? levels[size_t(level)] : nullptr;
    if (!shown)
        return {};
    constexpr int highest = 1'000'000;
    // The instance's override comes first, then the level's own start, then 1. The clamp keeps
    // damaged values from making the count negative or overflowing it.
    const auto startOf = [&](size_t n) {
        return std::clamp(starts[n].value_or(levels[n] ? levels[n]->start : 1), 0, highest);
    };
    Counters &counters = m_counters[list];
    // True only at the instance's first paragraph, so an override takes effect once and the count
    // then goes on.
    if (m_begunInstances.insert(instance).second) {
        for (size_t n = 0; n < listLevelCount; ++n)
            counters.started[n] = counters.started[n] && !starts[n];
    }
    // A paragraph begins each level above its own that no paragraph has begun since the level above it was counted.
    for (size_t above = 0; above < size_t(level); ++above) {
        if (!counters.started[above]) {
            counters.values[above] = startOf(above);
            counters.started[above] = true;
        }
    }
    int &value = counters.values[size_t(level)];
    // The first paragraph shows the start itself; only later ones add one.
    value = counters.started[size_t(level)] ? std::min(value + 1, highest) : startOf(size_t(level));
    counters.started[size_t(level)] = true;
    for (size_t deeper = size_t(level) + 1; deeper < listLevelCount; ++deeper) {
        const ListLevel *below = levels[deeper];
        // With a limit of 1, a paragraph at level 0 resets the deeper level, but one at level 1
        // does not.
        if (!below || !below->restartLimit || level < *below->restartLimit)
            counters.started[deeper] = false;
    }

    QString label;
    for (const QChar character : shown->text) {
        const size_t counted = character.unicode();
        if (counted >= listLevelCount) {
            label += character;
            continue;
        }
        // A label may name a level deeper than its own that has not begun; its start is shown
        // without beginning it.
        const int number = counters.started[counted] ? counters.values[counted] : startOf(counted);
        label += listNumber(number, shown->legal || !levels[counted] ? u"decimal"_s : levels[counted]->format);
        if (label.size() >= ListLevel::longestLabel)
            break;
    }
    if (shown->format == u"bullet") // A picture bullet has no text.
        label = label.isEmpty() ? u"•"_s : visibleBullets(label);
    if (label.isEmpty())
        return {};
    // Where the cut would part a surrogate pair, the label loses the whole pair and ends one
    // character sooner.
    label.truncate(label.size() > ListLevel::longestLabel && label[ListLevel::longestLabel].isLowSurrogate()
            ? ListLevel::longestLabel - 1
            : ListLevel::longestLabel);
    return label + shown->suffix;
}
