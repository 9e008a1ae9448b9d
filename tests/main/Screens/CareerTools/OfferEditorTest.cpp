#include "Screens/CareerTools/OfferEditor/OfferEditorModel.h"

#include "Core/Json.h"
#include "support/WorkspaceFixture.h"

using standin::Reply;

namespace {

constexpr auto createRoute = "POST /api/offers";
constexpr auto replaceRoute = "PUT /api/offers/*";

struct OfferEditorTest : testing::Test, WorkspaceFixture {
    // Without an offer the model creates one, with an offer it replaces that one. Both callbacks
    // write to the fixture, so tests can see what was saved and how often the editor closed.
    std::shared_ptr<OfferEditorModel> edit(std::optional<Offer> offer)
    {
        const auto model = std::make_shared<OfferEditorModel>(
            app, [this] { ++dismissals; }, std::move(offer), [this](const Offer &offer) { saved.append(offer); });
        // As its sheet would.
        views.push_back(model->holdForView());
        return model;
    }

    // Creates the offer on the service and returns it as decoded from the reply, with the ID it
    // was given. Its amounts have fractions that the editor does not show.
    Offer stored()
    {
        const standin::Reply reply = service.call(service.account, "POST", "/api/offers", R"({
            "company": "Kestrelwave", "position": "Staff Engineer", "job_id": "job-1", "location": "Seattle",
            "remote_policy": "Two days remote", "base_salary": 300000.9, "bonus": null, "equity": "Options",
            "equity_value": 35000.25, "benefits": "Health", "salary_currency": "XAU", "deadline": "2027-01-09",
            "status": "offered", "notes": null, "pros": "Scale", "cons": null})");
        return json::decode<Offer>(QByteArray::fromStdString(reply.body));
    }

    JSONValue sent(const char *route) const
    {
        return json::decode<JSONValue>(QByteArray::fromStdString(service.lastRequest(route).body));
    }

    // Keeps the holds until the fixture goes, so the models are treated as shown throughout a
    // test.
    std::vector<std::shared_ptr<const void>> views;
    int dismissals = 0;
    QList<Offer> saved;
};

TEST_F(OfferEditorTest, ANewOfferStartsEmptyInYuanAndPending)
{
    const auto model = edit({});
    EXPECT_TRUE(model->isNew());
    EXPECT_EQ(model->currency.value(), "CNY");
    EXPECT_EQ(model->status.value(), "pending");
    EXPECT_FALSE(model->canSave());
    // Spaces and tabs alone do not count as a company name.
    model->company = u" \t "_s;
    model->position = u"Engineer"_s;
    EXPECT_FALSE(model->canSave());
    // The outer spaces are accepted while typing and trimmed from what is sent.
    model->company = u"  Acme  "_s;
    model->baseSalary = u"1,200,000"_s;
    model->save();
    ASSERT_EVENTUALLY(dismissals == 1);
    const JSONValue body = sent(createRoute);
    EXPECT_EQ(body["company"].string(), "Acme");
    EXPECT_EQ(body["base_salary"].number(), 1200000);
    ASSERT_NE(body.object(), nullptr);
    // The body names all 16 fields even for a nearly empty offer; those without a value are sent
    // as null, not left out.
    EXPECT_EQ(body.object()->size(), 16);
    EXPECT_TRUE(body["location"].isNull() && body.member("location").has_value());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].company, "Acme");
}

TEST_F(OfferEditorTest, EditingOneFieldKeepsTheOthersAndTheHiddenOnesAsStored)
{
    const Offer offer = stored();
    const auto model = edit(offer);
    // Fields show the whole part only, and a missing amount as empty text.
    EXPECT_EQ(model->baseSalary.value(), "300000");
    EXPECT_EQ(model->bonus.value(), "");
    EXPECT_EQ(model->equityValue.value(), "35000");

    model->notes = u"Ask about the deadline"_s;
    model->location = QString();
    model->save();
    ASSERT_EVENTUALLY(dismissals == 1);
    const JSONValue body = sent(replaceRoute);
    const QByteArray target = QByteArray::fromStdString(service.lastRequest(replaceRoute).target);
    // Decoded before comparing, so the check does not depend on how the ID is escaped in the path.
    EXPECT_EQ(QByteArray::fromPercentEncoding(target), "/api/offers/" + offer.id.toUtf8());
    // The field reads "300000", but as it was not touched the stored amount goes back with its
    // fraction.
    EXPECT_EQ(body["base_salary"].number(), 300000.9);
    EXPECT_EQ(body["equity_value"].number(), 35000.25);
    EXPECT_TRUE(body["bonus"].isNull());
    // Clearing a text field removes the stored value by sending null.
    EXPECT_TRUE(body["location"].isNull());
    EXPECT_EQ(body["notes"].string(), "Ask about the deadline");
    for (const auto &[key, value] :
        {std::pair{"job_id", "job-1"}, {"remote_policy", "Two days remote"}, {"equity", "Options"},
            {"benefits", "Health"}, {"deadline", "2027-01-09"}, {"salary_currency", "XAU"}, {"status", "offered"}})
        EXPECT_EQ(body[key].string(), value) << key;

    // A changed amount is the amount typed.
    const auto again = edit(saved[0]);
    again->baseSalary = u"310000.5"_s;
    again->save();
    // Both editors add to the same counter, so the second save is awaited as 2.
    ASSERT_EVENTUALLY(dismissals == 2);
    EXPECT_EQ(sent(replaceRoute)["base_salary"].number(), 310000.5);
}

TEST_F(OfferEditorTest, OnlyTheFirstInvalidAmountIsReportedAndNothingIsSent)
{
    const auto model = edit({});
    model->company = u"Acme"_s;
    model->position = u"Engineer"_s;
    for (const char *typed : {"-5", "abc", "inf"}) {
        model->baseSalary = QString::fromUtf8(typed);
        // Bonus is wrong in each round as well, yet only Base is named, as it is checked first.
        model->bonus = u"x"_s;
        model->save();
        EXPECT_EQ(model->error.value(), "Invalid number for \"Base\". Please enter digits only.") << typed;
    }
    // An empty amount is valid, so Bonus is now the first one that fails.
    model->baseSalary = QString();
    model->save();
    EXPECT_EQ(model->error.value(), "Invalid number for \"Bonus\". Please enter digits only.");
    EXPECT_EQ(service.requestCount(createRoute), 0);
    // A refused save must not leave the model busy, or the corrected offer could not be saved.
    EXPECT_FALSE(model->busy.value());
}

TEST_F(OfferEditorTest, AFailedSaveKeepsTheSheetForAnotherTry)
{
    const auto model = edit({});
    model->company = u"Acme"_s;
    model->position = u"Engineer"_s;
    // Only the next reply is replaced, so the second save, with the same input, reaches the
    // service normally.
    service.replaceNext(createRoute, Reply::refusal(503, "Try later."));
    model->save();
    ASSERT_EVENTUALLY(model->error.value() == "Try later.");
    EXPECT_EQ(dismissals, 0);
    model->save();
    ASSERT_EVENTUALLY(dismissals == 1);
    EXPECT_EQ(service.requestCount(createRoute), 2);
}

} // namespace
