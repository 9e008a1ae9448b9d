/*
 * Pins down the text helpers and the Phrase type with literal inputs and expected results. The
 * first tests count and cut text by the characters a reader sees, then cover trimming, encoding,
 * ordering, card lines, byte sizes and the conversion of doubles. A Phrase is worded when it is
 * called, so several tests build one, change interfaceLanguage() and call it again. Those tests
 * construct a ScopedLanguage before they assign a language themselves, while the others rely on
 * English being in force at the start.
 */
#include "Core/TextRules.h"
#include "Core/Failure.h"
#include "Core/Observation.h"
#include "Core/Phrase.h"
#include "support/Testing.h"

TEST(TextRules, CharactersAreNeverSplit)
{
    // Four emoji held together by three zero-width joiners: 11 UTF-16 code units, but one
    // character.
    const QString family = u"👨‍👩‍👧‍👦"_s;
    // Adds a letter with a combining accent, a CJK character and a flag made of two regional
    // indicators, so 18 code units count as 4 characters.
    const QString mixed = family + u"e\u0301面🇨🇳"_s;
    EXPECT_EQ(characterCount(mixed), 4);
    EXPECT_EQ(characterCount(u""), 0);
    EXPECT_EQ(firstCharacters(mixed, 2), family + u"e\u0301"_s);
    EXPECT_EQ(firstCharacters(mixed, 5), mixed);
    EXPECT_EQ(firstCharacters(family.repeated(50), 3), family.repeated(3));
    EXPECT_EQ(lastCharacters(mixed, 2), u"面🇨🇳"_s);
    EXPECT_EQ(lastCharacters(mixed, 9), mixed);
}

/// A letter with a million combining marks is one character, and would pass any cut whole.
TEST(TextRules, ACutStopsAtEightCodeUnitsACharacterOnAverage)
{
    const QString marks = u"a"_s + QString(1'000'000, QChar(0x0301));
    struct Case {
        QString text;
        qsizetype count;
        QString expected;
    };
    // The cut allows 8 code units for each requested character, but at least 64 in total. 45,000
    // characters give 360,000 units, while 1 character gives 64 rather than 8. The two-person
    // emoji near the end needs that floor: two of them take 30 units, more than 2 × 8. The family
    // of three is exactly 8 units long, so 45,000 of them just fit.
    const Case cases[] = {
        {marks, 45'000, marks.first(360'000)},
        {u"xyz"_s + marks, 45'000, u"xyz"_s + marks.first(359'997)},
        {marks, 1, marks.first(64)},
        // Never inside a surrogate pair.
        {u"a"_s + u"\u0301"_s.repeated(62) + u"\U0001D167"_s.repeated(3), 1, u"a"_s + u"\u0301"_s.repeated(62)},
        // Ordinary text of any script is cut by its characters alone.
        {u"क्षि"_s.repeated(50'000), 45'000, u"क्षि"_s.repeated(45'000)},
        {u"👨‍👩‍👧"_s.repeated(50'000), 45'000, u"👨‍👩‍👧"_s.repeated(45'000)},
        {u"👩🏽‍❤️‍💋‍👨🏻"_s.repeated(3), 2, u"👩🏽‍❤️‍💋‍👨🏻"_s.repeated(2)},
    };
    for (const auto &[text, count, expected] : cases) {
        EXPECT_EQ(firstCharacters(text, count), expected) << count << " of " << text.first(8).toStdString();
        // Agrees with the cut: the marks are one character, yet count as longer than 45,000
        // because they exceed 360,000 units.
        EXPECT_TRUE(isLongerThan(text, count));
    }
    // A million characters allow 8,000,000 units, and the text has 1,000,001.
    EXPECT_FALSE(isLongerThan(marks, 1'000'000));
}

TEST(TextRules, TrimmingEncodingAndOrder)
{
    EXPECT_EQ(trimmed(u"\u3000 a b\t\n"), "a b");
    // Unlike trimmed, this strips spaces and tabs but stops at a line break, so the layout of
    // lines survives.
    EXPECT_EQ(trimmedSpaces(u"\u3000\t\na\n "), "\na\n");
    // The second argument names what may stay as it is. Dots and the tilde are encoded too,
    // although URLs permit them, so a ".." cannot act as a path step.
    EXPECT_EQ(percentEncoded(u"a-b/../面~", "-"), "a-b%2F%2E%2E%2F%E9%9D%A2%7E");

    // By plain code units "Note2" would come first and "note10" before "note2"; the expected order
    // ignores case and compares 2 with 10 as numbers.
    QStringList names{"note10", "Note2", "apple"};
    std::ranges::sort(names, naturalLess);
    EXPECT_EQ(names, QStringList({"apple", "Note2", "note10"}));
}

TEST(TextRules, TheDaysAndMetaLinesOfCards)
{
    EXPECT_EQ(dayOf(u"2026-12-01T08:30:00Z"_s), "2026-12-01");
    EXPECT_EQ(dayOf(std::nullopt), "");

    // Parts are trimmed before they are joined, and null or blank ones bring no separator.
    EXPECT_EQ(dotSeparated({u" Acme "_s, QString(), u"Staff"_s})(), "Acme · Staff");
    EXPECT_EQ(dotSeparated({u" "_s, u"1 KB"_s})(), "1 KB");

    // Worded as it is read: a row bound to it follows the language.
    const Phrase line = dotSeparated({u"Acme"_s, text("%1 题", "%1 Qs").arg(2), byteSizeText(512)});
    const ScopedLanguage english(u"en"_s);
    EXPECT_EQ(line(), "Acme · 2 Qs · 512 bytes");
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(line(), "Acme · 2 题 · 512 字节");
}

TEST(TextRules, ByteSizes)
{
    // Units are steps of 1,000 with more decimals as they grow: none for KB, one for MB, two for
    // GB. 999,600 would round to 1000 KB, so it moves up to 1 MB.
    const std::pair<qint64, const char *> sizes[]{{1, "1 byte"}, {999, "999 bytes"}, {12'499, "12 KB"},
        {999'600, "1 MB"}, {3'440'000, "3.4 MB"}, {1'254'000'000, "1.25 GB"}};
    for (const auto &[bytes, expected] : sizes)
        EXPECT_EQ(byteSizeText(bytes)(), expected);
}

TEST(TextRules, WholePartsStayInRange)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
    // The fraction is dropped towards zero. double(most) rounds up to 2^63, one past the largest
    // qint64, so a plain cast would be undefined; out-of-range values are clamped and NaN becomes
    // 0.
    const std::pair<double, qint64> values[]{{59.9, 59}, {-1.5, -1}, {double(most), most},
        {std::numeric_limits<double>::max(), most}, {-1e300, least}, {std::numeric_limits<double>::infinity(), most},
        {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto &[value, expected] : values)
        EXPECT_EQ(wholePart(value), expected) << value;
}

TEST(Phrase, ABindingFollowsTheLanguageAndValuesAreNotExpanded)
{
    QStringList seen;
    // The value "%2" looks like a placeholder. Filling in one argument after the other would
    // replace it with 3 as well. The watcher is called at once and again after each of the two
    // language changes, hence three entries.
    const Subscription subscription =
        watch(text("%2 个“%1”", "%2 of “%1”").arg("%2", 3), [&](const QString &words) { seen << words; });
    const ScopedLanguage chinese(u"zh"_s);
    interfaceLanguage() = u"en"_s;
    EXPECT_EQ(seen, QStringList({"3 of “%2”", "3 个“%2”", "3 of “%2”"}));
}

TEST(Phrase, APhraseFilledInAndAFailuresOwnWordsFollowTheLanguageWhileOthersStayAsSaid)
{
    const ScopedLanguage chinese(u"zh"_s);
    // The argument is itself a Phrase, so both the sentence and the part filled into it must
    // change language.
    const Phrase filled = text("无法读取：%1", "Couldn’t read: %1").arg(text("文件过大", "too large"));
    const Phrase ours = phraseOf(Failure(text("已中断", "Interrupted")));
    const Phrase sent = phraseOf(Failure(u"The archive is down"_s));
    const Phrase other = phraseOf(std::runtime_error("broken"));
    interfaceLanguage() = u"en"_s;
    EXPECT_EQ(QStringList({filled(), ours(), sent(), other()}),
        QStringList({"Couldn’t read: too large", "Interrupted", "The archive is down", "broken"}));
    interfaceLanguage() = u"zh"_s;
    EXPECT_EQ(QStringList({filled(), ours(), sent(), other()}),
        QStringList({"无法读取：文件过大", "已中断", "The archive is down", "broken"}));
}
