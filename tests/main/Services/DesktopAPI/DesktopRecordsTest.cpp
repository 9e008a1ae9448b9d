#include "Core/Json.h"
#include "Domain/StreamEvent.h"
#include "Services/DesktopAPI/CareerMemoryData.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"
#include "Services/DesktopAPI/Choices.h"
#include "Services/DesktopAPI/WorkspaceTool.h"
#include "support/Testing.h"

TEST(Choices, AJobIsLabelledWithWhatItHas)
{
    EXPECT_EQ((Choices::Job{"1", "Northwind", "Engineer"}).label(), "Northwind · Engineer");
    EXPECT_EQ((Choices::Job{"1", "", "Engineer"}).label(), "Engineer");
    EXPECT_EQ(Choices::Job().label(), "");
}

TEST(ChatModelCatalog, FallsBackFieldByField)
{
    const auto catalog = json::decode<DesktopChatModelCatalog>(R"({"default_model_id": 1, "series_latest": {"a_b": "m"},
        "models": [{"id": "m", "has_vision": "yes", "is_new": true, "pricing": {"output": "free"}, "available": null}]})");
    const DesktopChatModel model{.id = "m", .displayName = "m", .provider = "other", .isNew = true, .available = true};
    EXPECT_EQ(catalog, (DesktopChatModelCatalog{"auto", {{"a_b", "m"}}, {model}}));

    EXPECT_TRUE(json::decode<DesktopChatModelCatalog>(R"({"models": [{"id": "m"}, {"id": 2}]})").models.isEmpty());
    EXPECT_THROW(json::decode<DesktopChatModelCatalog>("[]"), json::DecodingError);
}

TEST(ChatModelCatalog, PricesAreMultiplesOfTheReference)
{
    const std::pair<std::optional<double>, std::optional<QString>> cases[]{
        {{}, {}}, {0, {}}, {-1, {}}, {0.06, "0.1x"}, {0.59, "1.0x"}, {0.6, "1x"}, {1.5, "3x"}, {6, "10x"}};
    for (const auto &[output, label] : cases)
        EXPECT_EQ((DesktopChatModel{.pricing = DesktopChatModelPricing{.output = output}}).multiplierText(), label);
}

TEST(CareerMemoryFact, TakesTheFirstWordingThatIsText)
{
    EXPECT_EQ(json::decode<CareerMemoryFact>(R"({"id": 1, "content": "b", "text": "a", "role": 2, "period": "2024"})"),
        (CareerMemoryFact{.id = 1, .text = "a", .period = "2024"}));
    EXPECT_EQ(json::decode<CareerMemoryFact>(R"({"id": 1, "text": 5, "fact": "b", "summary": "a"})").text, "a");
    EXPECT_THROW(json::decode<CareerMemoryFact>(R"({"id": "3"})"), json::DecodingError);
}

TEST(WorkspaceToolRequest, NeedsItsIdsAndDefaultsTheRest)
{
    const auto read = [](const QByteArray &members) {
        const QByteArray data = R"({"run_id": "r", "root_id": "f", "action": "read_file", )" + members + '}';
        return WorkspaceToolRequest::from({"workspace_tool_request", json::decode<JSONValue>(data)});
    };
    EXPECT_EQ(read(R"("step_id": 1)"), std::nullopt);
    EXPECT_EQ(read(R"("step_id": "s", "path": "a.md", "query": 1, "depth": 3.7, "max_results": "10")"),
        (WorkspaceToolRequest{"r", "s", "f", "read_file", "a.md", {}, {}, 3, {}, 14000, 40}));
    EXPECT_GT(read(R"("step_id": "s", "offset": 1e300)").value().offset, 1'000'000'000);
}
