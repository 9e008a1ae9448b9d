/*
 * Pins how records map to and from JSON: which fields may be missing, which mistakes reject a
 * reply, and what an encoded input spells out. Most checks decode a wire text, encode the record
 * again and compare the two as parsed values. Ordinary records are strict, whereas a career memory
 * falls back to defaults for damaged fields, and a story draft fills in absent ones but still
 * rejects wrong types.
 */
#include "Core/Json.h"
#include "Domain/CareerMemory.h"
#include "Domain/FlashCard.h"
#include "Domain/Job.h"
#include "Domain/Knowledge.h"
#include "Domain/MemoryAccess.h"
#include "Domain/MockInterview.h"
#include "Domain/Offer.h"
#include "Domain/Resume.h"
#include "Domain/StoryImport.h"

#include <gtest/gtest.h>

namespace {

JSONValue parsed(const QByteArray &text)
{
    return json::decode<JSONValue>(text);
}

// Encodes and parses again, so that a comparison does not depend on member order or spacing.
template <typename Record> JSONValue wireForm(const Record &record)
{
    return parsed(json::encode(record));
}

// Gives a job with just the members it needs. Further members must begin with their own comma, as
// they are inserted before the closing brace.
QByteArray job(const QByteArray &furtherMembers = {})
{
    return R"({"id": "j", "title": "t", "company": "c", "url": "", "status": "Odd", "priority": "low")" + furtherMembers
        + '}';
}

TEST(RecordCoding, AbsentAndNullFieldsAreLeftOutAndUnknownOnesIgnored)
{
    // The null scores and the unknown "later" both vanish, while the status "Odd" comes through
    // unchanged.
    EXPECT_EQ(wireForm(json::decode<Job>(job(R"(, "scores": null, "later": [1])"))), parsed(job()));
}

TEST(RecordCoding, OneBadFieldFailsTheWholeReply)
{
    // Each bad job follows a good one in a list, and decoding must throw rather than return the
    // good one alone.
    for (const char *members : {
             R"(, "notes": 5)",
             R"(, "scores": {})",
             R"(, "scores": {"items": [], "total": 1})",
             R"(, "scores": {"items": {}, "total": "87"})",
             R"(, "scores": {"items": {}, "rubric_version": 1.5})",
             R"(, "scores": {"items": {"pay": {"edited": 1}}})",
         })
        EXPECT_THROW(json::decode<QList<Job>>('[' + job() + ',' + job(members) + ']'), Failure) << members;
    // An empty url is accepted, but null is not, because the field is required.
    EXPECT_THROW(json::decode<Job>(job().replace("\"url\": \"\"", "\"url\": null")), Failure);
}

TEST(RecordCoding, MapKeysAreNeverConverted)
{
    // The field name rubric_version is translated to the record's own spelling, but the keys
    // inside items are data. "team_fit" and "payLevel" must both come back exactly as written.
    const QByteArray wire = R"({"rubric_version": 2, "items": {"team_fit": {"score": 4}, "payLevel": {}}})";
    const auto scores = json::decode<JobScores>(wire);
    EXPECT_EQ(scores.items.keys(), (QStringList{"payLevel", "team_fit"}));
    EXPECT_EQ(wireForm(scores), parsed(wire));
}

TEST(RecordCoding, InputRecordsSendExplicitNulls)
{
    // Counts the nulls in the encoded text of a default input, one for each unset member that is
    // sent. Adding an optional member to one of these inputs changes its number. The connector
    // payload leaves unset members out instead.
    const auto nulls = [](const auto &input) { return json::encode(input).count("null"); };
    EXPECT_EQ(nulls(JobInput()), 7);
    EXPECT_EQ(nulls(OfferInput()), 12);
    EXPECT_EQ(nulls(InterviewInput()), 4);
    EXPECT_EQ(nulls(CardInput()), 1);
    EXPECT_EQ(nulls(KnowledgeInput()), 1);
    EXPECT_EQ(nulls(ContentInput()), 1);
    EXPECT_EQ(nulls(MemoryConnectorPayload()), 0);
}

TEST(RecordCoding, ACareerMemorySurvivesDamagedFields)
{
    EXPECT_EQ(json::decode<CareerMemory>("{}"), CareerMemory());
    EXPECT_THROW(json::decode<CareerMemory>("[]"), Failure);

    // The mistyped markdown gives way to content, and a version sent as text becomes 0. One bad
    // value drops all of basics, and a fact without an id drops the sections.
    const auto damaged = json::decode<CareerMemory>(R"({"markdown": 1, "content": "kept", "version": "3",
        "updated_at": 5, "basics": {"a": "b", "c": 1}, "sections": [{"title": "t", "facts": [{"markdown": "m"}]}]})");
    EXPECT_EQ(wireForm(damaged), parsed(R"({"markdown": "kept", "version": 0})"));

    // Left without its closing brace, so that the same text can be finished with or without an
    // extra member below.
    const QByteArray sound = R"({"markdown": "m", "version": 3, "updated_at": "now", "basics": {"full_name": "Li"},
        "sections": [{"title": "a", "facts": [{"id": 4, "markdown": ""}, {"id": 7, "markdown": ""}]},
                     {"title": "b", "facts": [{"id": 2, "markdown": ""}]}])";
    const auto memory = json::decode<CareerMemory>(sound + R"(, "content": "ignored"})");
    // The identifiers follow the order of the document, section by section, and are not sorted.
    EXPECT_EQ(memory.allFactIDs(), (QList<qint64>{4, 7, 2}));
    EXPECT_EQ(wireForm(memory), parsed(sound + '}'));
}

TEST(RecordCoding, AConnectorIsKnownByItsProviderNotByItsRecordId)
{
    // The null inside scope_config has to survive, unlike a null field of a record, because the
    // configuration is passed on as it came.
    const QByteArray wire = R"({"id": "r1", "provider": "wiki", "connected": true, "auth_mode": "token", "status": "ok",
        "display_name": "Wiki", "credential_hint": "ab", "scope_config": {"spaceId": [1, null]}})";
    const auto connector = json::decode<MemoryConnector>(wire);
    EXPECT_EQ(connector.recordId, "r1");
    EXPECT_EQ(connector.id(), "wiki");
    EXPECT_EQ(wireForm(connector), parsed(wire));
}

TEST(RecordCoding, AStoryDraftFillsInWhatIsAbsentButRejectsWhatIsMistyped)
{
    // An absent list of rounds and an empty one both become a single blank round with two blank
    // questions, and null fields get the same defaults as absent ones.
    for (const char *wire : {"{}", R"({"rounds": [], "price_cents": null, "kind": null})"}) {
        EXPECT_EQ(wireForm(json::decode<StoryDraft>(wire)), parsed(R"({"author": "", "company": "", "role": "",
            "location": "", "month": "", "title": "", "preview": "", "kind": "experienced", "outcome": "undisclosed",
            "price_cents": 0, "reflection": "", "rounds": [{"label": "", "questions": [
                {"prompt": "", "notes": ""}, {"prompt": "", "notes": ""}]}]})"));
    }
    // A round that is given keeps its empty list of questions; the blank ones are supplied just
    // when there are no rounds.
    EXPECT_EQ(json::decode<StoryDraft>(R"({"rounds": [{"label": "HR", "questions": []}]})").rounds,
        (QList<StoryRound>{{"HR", {}}}));
    for (const char *wire : {R"({"price_cents": "5"})", R"({"rounds": [{"label": "HR"}]})"})
        EXPECT_THROW(json::decode<StoryDraft>(wire), Failure) << wire;
}

} // namespace
