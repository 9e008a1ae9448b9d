#include "Core/Json.h"
#include "support/Testing.h"

namespace {

enum class Mood { calm, keen };
BOOST_DESCRIBE_ENUM(Mood, calm, keen)

struct Sample {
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

    static constexpr json::FieldRule jsonRule{.writesNull = true};
    static constexpr json::FieldRule jsonRules[]{
        {.field = "isPublic", .key = "public", .mayBeMissing = true}, {.field = "level", .mayBeMistyped = true}};
};
BOOST_DESCRIBE_STRUCT(Ruled, (), (note, isPublic, level))

} // namespace

TEST(Json, FieldNamesBecomeKeysButMapKeysStay)
{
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
    const auto withCount = [](const QByteArray &count) {
        return json::tryDecode<Sample>(
            R"({"owner_id":"a","score":null,"extra":1,"by_name":{},"moods":[],"retry_count":)" + count + "}");
    };
    EXPECT_EQ(withCount("2.0").value().retryCount, 2);
    for (const char *wrong : {"\"2\"", "2.5", "true", "null", "3000000000", "1e400", "2}", "[2]"})
        EXPECT_FALSE(withCount(wrong)) << wrong;
    for (const QByteArray &broken : {QByteArray(), "{"_ba, "\"\xff\""_ba, QByteArray(100'000, '[')})
        EXPECT_FALSE(json::tryDecode<JSONValue>(broken));
    EXPECT_FALSE(json::tryDecode<Sample>("{}"));
    EXPECT_FALSE(json::tryDecode<Mood>(R"("angry")"));
}

TEST(Json, TextsSurviveEscapesAnywhereAndTheLaterOfTwoKeysCounts)
{
    const QString lengthy = u"面\"试\n"_s.repeated(5000);
    const JSONValue value = JSONValue::Object{{lengthy, JSONValue::Array{"", lengthy, "plain", "a\tb"}}, {"", "x"}};
    EXPECT_EQ(json::decode<JSONValue>(json::encode(value)), value);
    EXPECT_EQ(json::decode<Ruled>(R"({"level":1,"l\u0065vel":2})").level, 2);
}

TEST(Json, KeysAreFoundInAnyOrderAndTheServicesFormWins)
{
    for (const char *wire : {R"({"ownerID":"a","owner_id":"b","moods":[],"retry_count":1,"by_name":{}})",
             R"({"by_name":{},"owner_id":"b","moods":[],"ownerID":"a","retry_count":1})"})
        EXPECT_EQ(json::decode<Sample>(wire), (Sample{.ownerID = "b", .retryCount = 1})) << wire;
}

TEST(Json, ALongListWithRepeatedTextsKeepsEachText)
{
    // Long enough that short texts are shared, with more of them than are kept at once.
    QList<Sample> samples;
    for (int number = 0; number < 3000; ++number)
        samples.append({.ownerID = u"owner %1"_s.arg(number * 7 % 1000),
            .retryCount = number,
            .byName = {{u"key %1"_s.arg(number % 600), true}, {u"面试 %1"_s.arg(number % 3), false}}});
    EXPECT_EQ(json::decode<QList<Sample>>(json::encode(samples)), samples);
}

TEST(Json, AFloodOfValuesIsRefused)
{
    const QByteArray row = '[' + "0,"_ba.repeated(999) + "0],";
    EXPECT_FALSE(json::tryDecode<Ruled>(R"({"extra":[)" + row.repeated(4000) + "0]}"));
}

TEST(Json, RulesGiveNullsDefaultsAndOtherKeys)
{
    EXPECT_EQ(json::encode(json::decode<Ruled>(R"({"public":null,"level":"high"})")),
        R"({"note":null,"public":true,"level":3})");
    EXPECT_FALSE(json::tryDecode<Ruled>(R"({"public":1})"));
}

TEST(Json, FreeFormValuesCompareByContentAndKeepEveryDigit)
{
    const auto value = json::decode<JSONValue>(R"({"b":[1,null,"x"],"aKey":{"on":true}})");
    EXPECT_EQ(value, json::decode<JSONValue>(R"({"aKey":{"on":true},"b":[1.0,null,"x"]})"));
    EXPECT_EQ(value["aKey"]["on"].boolean(), true);
    EXPECT_EQ(value["aKey"]["on"].string(), std::nullopt);
    for (const double number : {788954321.1234567, 0.1 + 0.2, -1e-7, 1.7976931348623157e308})
        EXPECT_EQ(json::decode<double>(json::encode(number)), number);
}
