#include "Services/Documents/Formats/ListNumbers.h"

#include "Core/Literals.h"

#include <array>
#include <utility>

namespace {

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
        if (code < 0xF000 || code > 0xF0FF)
            continue;
        c = code == 0xF0A7 ? u'▪' : code == 0xF0D8 ? u'➢' : code == 0xF0FC ? u'✓' : u'•';
    }
    return text;
}
