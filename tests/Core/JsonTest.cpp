/*
 * Pins down how JSON text and described C++ types turn into each other: the key names, what is
 * refused, the limits on depth and size, and how exact numbers and texts stay. Most tests encode
 * or decode a value and compare it with the expected one, using decode where success is expected
 * and tryDecode where an empty result is the point. Sample stands for a plain record, and Ruled
 * for one whose fields carry rules of their own.
 */
#include "Core/Json.h"
#include "support/Testing.h"

namespace {

enum class Mood { calm, keen };
BOOST_DESCRIBE_ENUM(Mood, calm, keen)

struct Sample {
    // A run of capitals counts as one word, so the key is owner_id and not owner_i_d.
    QString ownerID;
    int retryCount = 0;
    std::optional<double> score;
    QMap<QString, bool> byName;
    QList<Mood> moods;
    bool operator==(const Sample &) const = default;
};
BOOST_DESCRIBE_STRUCT(Sample, (), (ownerID, retryCount, score, byName, moods))

struct Ruled {
    std::optional<QString> note;
    bool isPublic = true;
    int level = 3;

    // Holds for the whole type: an empty note is written as null, whereas Sample, without such a
    // rule, leaves its empty score out.
    static constexpr json::FieldRule jsonRule{.writesNull = true};
    // These override single fields: isPublic travels as "public" and may be absent, and a level of
    // the wrong type leaves the default 3.
    static constexpr json::FieldRule jsonRules[]{
        {.field = "isPublic", .key = "public", .mayBeMissing = true}, {.field = "level", .mayBeMistyped = true}};
};
BOOST_DESCRIBE_STRUCT(Ruled, (), (note, isPublic, level))

} // namespace

TEST(Json, FieldNamesBecomeKeysButMapKeysStay)
{
    // The owner has a quote, a line break, a control character and a character beyond ASCII. The
    // first three must come out escaped and the last as it is; the expected text is a raw string,
    // so its backslashes are literal.
    const Sample sample{u"a\"\n\u0001面"_s, 2, std::nullopt, {{u"camelKey"_s, true}}, {Mood::keen}};
    const QByteArray wire =
        R"({"owner_id":"a\"\n\u0001面","retry_count":2,"by_name":{"camelKey":true},"moods":["keen"]})";
    EXPECT_EQ(json::encode(sample), wire);
    EXPECT_EQ(json::decode<Sample>(wire), sample);
    EXPECT_TRUE(json::encode(sample, json::Keys::verbatim).startsWith(R"({"ownerID":)"));
    EXPECT_EQ(json::snakeCase("sourceURLText"), "source_url_text");
}

TEST(Json, DecodingIsStrict)
{
    // The count goes last so that a wrong one can also break the text around it: "2}" closes the
    // object early and leaves a brace over. The unknown key "extra" and the null score are there
    // to be accepted.
    const auto withCount = [](const QByteArray &count) {
        return json::tryDecode<Sample>(
            R"({"owner_id":"a","score":null,"extra":1,"by_name":{},"moods":[],"retry_count":)" + count + "}");
    };
    EXPECT_EQ(withCount("2.0").value().retryCount, 2);
    // Among these, 2.5 is not whole, 3000000000 is beyond a 32-bit int and 1e400 is beyond a
    // double.
    for (const char *wrong : {"\"2\"", "2.5", "true", "null", "3000000000", "1e400", "2}", "[2]"})
        EXPECT_FALSE(withCount(wrong)) << wrong;
    // The hundred thousand open brackets would exhaust the stack of a parser that recursed without
    // a limit.
    for (const QByteArray &broken : {QByteArray(), "{"_ba, "\"\xff\""_ba, QByteArray(100'000, '[')})
        EXPECT_FALSE(json::tryDecode<JSONValue>(broken));
    EXPECT_FALSE(json::tryDecode<Sample>("{}"));
    EXPECT_FALSE(json::tryDecode<Mood>(R"("angry")"));
}

TEST(Json, TheParserTakesWhatTheStandardAllowsAndNothingElse)
{
    // Texts are read eight bytes at a time, so each is tried at every place around such a boundary.
    const std::pair<QByteArray, QString> texts[]{
        {R"(a\"b)", u"a\"b"_s},
        {R"(\\\/\b\f\n\r\t)", u"\\/\b\f\n\r\t"_s},
        {R"(\u00e9\u9762\uD83D\uDE00)", u"é面😀"_s},
        {"面试😀\x7f~", u"面试😀\x7f~"_s},
        {R"(\u0000)", QString(QChar(0))},
        {"", {}},
    };
    for (const auto &[inside, expected] : texts) {
        for (int place = 0; place < 10; ++place) {
            const QByteArray before(place, 'x');
            EXPECT_EQ(json::decode<QString>('"' + before + inside + '"'), QString::fromLatin1(before) + expected)
                << inside.constData() << " after " << place;
        }
    }

    // First come faults in strings: no closing quote, a bare control character, bad escapes, lone
    // surrogates, then UTF-8 that is overlong, encodes a surrogate, passes U+10FFFF or breaks off.
    // After them come malformed numbers, lists, objects and words.
    for (const QByteArray &refused : {"\"a"_ba, "\"\x01\""_ba, R"("\x")"_ba, R"("\u12")"_ba, R"("\ud800")"_ba,
             R"("\udc00")"_ba, R"("\ud800\u0041")"_ba, "\"\xc0\xaf\""_ba, "\"\xe0\x80\xaf\""_ba, "\"\xed\xa0\x80\""_ba,
             "\"\xf4\x90\x80\x80\""_ba, "\"\xe9\x9d\""_ba, "\"\x80\""_ba, "\"\xe9\x9d\x41\""_ba, "01"_ba, "1."_ba,
             ".5"_ba, "-"_ba, "+1"_ba, "1e"_ba, "0x10"_ba, "NaN"_ba, "[1,]"_ba, R"({"a":1,})"_ba, R"({"a" 1})"_ba,
             "[1 2]"_ba, "tru"_ba, "nul"_ba, "1 2"_ba, "// c\n1"_ba, "{1:2}"_ba, " "_ba}) {
        EXPECT_FALSE(json::tryDecode<JSONValue>(refused)) << refused.constData();
        // Inside a list the fault is followed by more bytes, so a parser that notices it only at
        // the end of the input fails here.
        EXPECT_FALSE(json::tryDecode<JSONValue>("[\"padding\"," + refused + ']')) << refused.constData();
    }

    // This is 2^53 + 1, which a double cannot hold: a detour through one would give
    // 9007199254740992.
    EXPECT_EQ(json::decode<qint64>("9007199254740993"), 9007199254740993) << "Whole numbers keep every digit.";
    EXPECT_EQ(json::decode<qint64>("-9223372036854775808"), std::numeric_limits<qint64>::min());
    // 18446744073709551616 is 2^64, one more than the largest unsigned 64-bit number, so it must
    // be read as a double. A number too small for a double becomes 0, while one too large is
    // refused.
    for (const auto &[written, number] : std::initializer_list<std::pair<const char *, double>>{{"-0", 0}, {"1E2", 100},
             {"-1.5e-3", -0.0015}, {"18446744073709551616", 18446744073709551616.0}, {"1e-400", 0}})
        EXPECT_EQ(json::decode<double>(written), number) << written;
    EXPECT_EQ(json::decode<JSONValue>(" \t\r\n[ 1 , {\"a\" : [ ] } ]\n"),
        (JSONValue::Array{1.0, JSONValue::Object{{"a", JSONValue::Array{}}}}));
    // The limit on nesting lies exactly here: 128 levels pass and 129 do not.
    EXPECT_TRUE(json::tryDecode<JSONValue>(QByteArray(128, '[') + QByteArray(128, ']')));
    EXPECT_FALSE(json::tryDecode<JSONValue>(QByteArray(129, '[') + QByteArray(129, ']')));
}

TEST(Json, TextsSurviveEscapesAnywhereAndTheLaterOfTwoKeysCounts)
{
    // Four characters, 5000 times over, make 20,000, and half of them need an escape.
    const QString lengthy = u"面\"试\n"_s.repeated(5000);
    const JSONValue value = JSONValue::Object{{lengthy, JSONValue::Array{"", lengthy, "plain", "a\tb"}}, {"", "x"}};
    EXPECT_EQ(json::decode<JSONValue>(json::encode(value)), value);
    // The escape spells an "e", so both keys are "level" and the second value, 2, stays.
    EXPECT_EQ(json::decode<Ruled>(R"({"level":1,"l\u0065vel":2})").level, 2);
}

TEST(Json, KeysAreFoundInAnyOrderAndTheServicesFormWins)
{
    // Both orders are tried, so that "b" cannot win merely by coming last.
    for (const char *wire : {R"({"ownerID":"a","owner_id":"b","moods":[],"retry_count":1,"by_name":{}})",
             R"({"by_name":{},"owner_id":"b","moods":[],"ownerID":"a","retry_count":1})"})
        EXPECT_EQ(json::decode<Sample>(wire), (Sample{.ownerID = "b", .retryCount = 1})) << wire;
}

TEST(Json, ALongListWithRepeatedTextsKeepsEachText)
{
    // Long enough that short texts are shared, with more of them than are kept at once.
    QList<Sample> samples;
    // As 7 and 1000 share no factor, the owners run through 1000 different texts, three times
    // each: 0, 7, 14 and so on. The keys add 600 more, and three that are not ASCII.
    for (int number = 0; number < 3000; ++number)
        samples.append({.ownerID = u"owner %1"_s.arg(number * 7 % 1000),
            .retryCount = number,
            .byName = {{u"key %1"_s.arg(number % 600), true}, {u"面试 %1"_s.arg(number % 3), false}}});
    EXPECT_EQ(json::decode<QList<Sample>>(json::encode(samples)), samples);
}

TEST(Json, TextsOfEveryWidthComeOutAsTheirCharacters)
{
    // As Qt makes them from UTF-8, which drops a byte order mark at the start. Each text is tried at every place around
    // an eight-byte boundary, alone and in a reply long enough that its short texts are shared.
    const QByteArray texts[]{"\xef\xbb\xbf"
                             "byte order mark first",
        "plain ascii that runs past eight bytes", "caf\xc3\xa9 na\xc3\xafve \xc3\x9f",
        "\xe9\x9d\xa2\xe8\xaf\x95 then ascii for a while \xe4\xb8\x8a",
        "\xf0\x9f\x98\x80\xf0\x9f\x98\x81 four bytes \xf4\x8f\xbf\xbf",
        "\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80"};
    QByteArray list = "[";
    QStringList expected;
    for (const QByteArray &text : texts) {
        for (int place = 0; place < 10; ++place) {
            const QByteArray placed = QByteArray(place, 'x') + text;
            EXPECT_EQ(json::decode<QString>('"' + placed + '"'), QString::fromUtf8(placed)) << placed.constData();
            list += '"' + placed + "\",";
            expected << QString::fromUtf8(placed);
        }
    }
    // The 16 KiB of spaces make the reply long without adding another short text.
    list += '"' + QByteArray(16 * 1024, ' ') + "\"]";
    expected << QString(16 * 1024, ' ');
    EXPECT_EQ(json::decode<QStringList>(list), expected);
}

TEST(Json, ALongListOfRecordsFailsOnItsEarliestFault)
{
    // Long enough to be read in parts: the faults lie in different ones, the later first among them.
    QList<Sample> samples(3000);
    // The samples are equal, so each record takes the same number of bytes. Record index starts
    // after the opening bracket and index records with their commas: with a size of 60, record 2
    // would start at 1 + 2 * 61 = 123.
    QByteArray reply = json::encode(samples);
    const qsizetype size = json::encode(Sample()).size();
    const auto spoil = [&](qsizetype index, const char *field, const char *spoilt) {
        reply.replace(1 + index * (size + 1), size, json::encode(Sample()).replace(field, spoilt));
    };
    // A spoilt record changes its length and moves what follows it, so the later one has to be
    // replaced first.
    spoil(2900, "\"retry_count\":0", "\"retry_count\":0.5");
    spoil(1200, "\"owner_id\":\"\"", "\"owner_id\":7");
    try {
        json::decode<QList<Sample>>(reply);
        ADD_FAILURE() << "decoded";
    } catch (const json::DecodingError &error) {
        // The message must name the field spoilt in record 1200, not the retry_count of record
        // 2900, whichever was found first.
        EXPECT_TRUE(error.message().startsWith(u"owner_id:"_s)) << qPrintable(error.message());
    }
}

TEST(Json, AFloodOfValuesIsRefused)
{
    // One row holds 1000 numbers, so 4000 rows make four million. They lie under a key that Ruled
    // lacks, so skipped values must count too.
    const QByteArray row = '[' + "0,"_ba.repeated(999) + "0],";
    EXPECT_FALSE(json::tryDecode<Ruled>(R"({"extra":[)" + row.repeated(4000) + "0]}"));
}

TEST(Json, RulesGiveNullsDefaultsAndOtherKeys)
{
    // A null under "public" and a text under "level" both leave the defaults, true and 3.
    EXPECT_EQ(json::encode(json::decode<Ruled>(R"({"public":null,"level":"high"})")),
        R"({"note":null,"public":true,"level":3})");
    EXPECT_FALSE(json::tryDecode<Ruled>(R"({"public":1})"));
}

TEST(Json, FreeFormValuesCompareByContentAndKeepEveryDigit)
{
    const auto value = json::decode<JSONValue>(R"({"b":[1,null,"x"],"aKey":{"on":true}})");
    // Neither the order of the keys nor 1.0 in place of 1 makes a difference.
    EXPECT_EQ(value, json::decode<JSONValue>(R"({"aKey":{"on":true},"b":[1.0,null,"x"]})"));
    EXPECT_EQ(value["aKey"]["on"].boolean(), true);
    EXPECT_EQ(value["aKey"]["on"].string(), std::nullopt);
    // Each needs its full precision to come back equal: 0.1 + 0.2 is not the double nearest to
    // 0.3, and the last is the largest finite double.
    for (const double number : {788954321.1234567, 0.1 + 0.2, -1e-7, 1.7976931348623157e308})
        EXPECT_EQ(json::decode<double>(json::encode(number)), number);
}
