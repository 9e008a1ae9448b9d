/*
 * Checks how the teleprompter's stored settings are read and how an older file of them is taken
 * over. Reading never fails: a value that cannot be used falls back or is brought into range. The
 * migration copies the older file in once, but replaces the old ink each time it runs.
 */
#include "Screens/Prompt/PromptSettings.h"

#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "support/Testing.h"

namespace {

TEST(PromptSettings, ReadsWhateverIsStoredAsSomethingUsable)
{
    const PromptSettings display;
    // Text is read as a hexadecimal number of which the low 24 bits count: 12FFE296 gives FFE296,
    // and -1 gives FFFFFF. Nothing at all, a prefix, or 17 digits, too many for 64 bits, give
    // black.
    const std::pair<QString, QString> inks[] = {{"a1d7ff", "A1D7FF"}, {"FF", "0000FF"}, {"12FFE296", "FFE296"},
        {"-1", "FFFFFF"}, {"", "000000"}, {"#FFFFFF", "000000"}, {"0xFF", "000000"}, {"FFFFFFFFFFFFFFFFF", "000000"}};
    for (const auto &[stored, read] : inks) {
        settings().set("ink", stored);
        EXPECT_EQ(colorText(display.ink()), read) << stored.toStdString();
    }
    settings().set("pointSize", 1e9);
    settings().set("shade", -3);
    EXPECT_EQ(display.size(), 60);
    EXPECT_EQ(display.shade(), 0);
}

TEST(PromptSettings, TakesOverOlderSettingsOnceAndRetiresTheOldInkAlways)
{
    const QString older = configFolder() + "/prompt.json";
    writePrivateFile(older, R"({"pointSize": 40, "shade": 0.5, "ink": "16202D", "unrelated": 1})");
    settings().set("pointSize", 30);
    migratePromptSettings();
    // What is already stored wins over the older file's 40.
    EXPECT_EQ(settings().value("pointSize").number(), 30);
    EXPECT_EQ(settings().value("shade").number(), 0.5);
    EXPECT_EQ(settings().value("ink").string(), "000000");
    EXPECT_FALSE(settings().contains("unrelated"));

    writePrivateFile(older, R"({"autoHeight": false})");
    settings().set("ink", u"16202D"_s);
    migratePromptSettings();
    // The second file is passed over, as the takeover has been done.
    EXPECT_FALSE(settings().contains("autoHeight"));
    EXPECT_EQ(settings().value("ink").string(), "000000");
}

} // namespace
