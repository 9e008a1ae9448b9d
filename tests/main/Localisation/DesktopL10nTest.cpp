/*
 * Checks which language is chosen, how texts follow a change of that choice, and how the tables
 * behind them fill gaps. A setting is turned into a language code, a phrase looks its key up for
 * that language, and bindings that read the phrase are worked out anew when the setting changes.
 */
#include "Localisation/DesktopL10n.h"

#include "Localisation/LanguageTables.h"
#include "Platform/Files.h"
#include "Platform/Settings.h"
#include "support/Testing.h"

#include <QTemporaryDir>

namespace {

TEST(DesktopL10n, TakesTheLanguageFromTheSettingOrElseFromTheSystem)
{
    struct Example {
        QString stored;
        QStringList preferred;
        QString code;
    };
    // `system` takes the first preferred language, cut to its first part, so `zh-Hant-TW` gives
    // `zh`; with none preferred it gives `zh` too. A stored code wins over the system's and keeps
    // its case, while an empty one or `--` gives `zh`, not the system's `fr`.
    const QList<Example> examples{
        {"system", {"zh-Hant-TW", "en"}, "zh"},
        {"system", {"fr-FR"}, "fr"},
        {"system", {}, "zh"},
        {"en-GB", {"fr"}, "en"},
        {"EN", {"fr"}, "EN"},
        {"", {"fr"}, "zh"},
        {"--", {"fr"}, "zh"},
    };
    for (const Example &example : examples)
        EXPECT_EQ(DesktopL10n::languageCode(example.stored, example.preferred), example.code);
}

TEST(DesktopL10n, BoundTextsFollowTheStoredSetting)
{
    DesktopL10n::install();
    const Phrase keyed = DesktopL10n::text("common.cancel", text("不用", "unused"));
    const Phrase unknown = DesktopL10n::text("no.such.key", text("后备", "fallback"));
    const QProperty<QString> shown([&] { return QString(keyed() + u' ' + unknown()); });

    // The property and the stored value are one setting: written through either, the change
    // reaches the bound text.
    DesktopL10n::setting() = u"zh"_s;
    EXPECT_EQ(shown.value(), "取消 后备");
    EXPECT_EQ(settings().value("quorvanta.language").string(), "zh");
    settings().set("quorvanta.language", u"fr-CA"_s);
    EXPECT_EQ(shown.value(), "Annuler fallback");
    DesktopL10n::setting() = u"pt"_s;
    EXPECT_EQ(shown.value(), "Cancel fallback");

    EXPECT_EQ(DesktopL10n::text("no.such.key")(), "no.such.key");
    EXPECT_EQ(DesktopL10n::text("no.such.key", QString())(), "");
}

TEST(LanguageTables, TheOverlayWinsAndGapsFallBackToEnglish)
{
    const QTemporaryDir folder;
    writePrivateFile(folder.filePath("en.json"), R"({"a": "English"})");
    writePrivateFile(folder.filePath("ja.json"), R"({"a": "", "stories.title": "table"})");
    // The number makes the whole `ko` table unusable, so even its good `a` gives way to English
    // and its overlay entry is not applied.
    writePrivateFile(folder.filePath("ko.json"), R"({"a": "Korean", "b": 1})");
    writePrivateFile(
        folder.filePath("InterviewStories.json"), R"({"ja": {"title": "overlay"}, "ko": {"title": "lost"}})");

    const LanguageTables tables(folder.path());
    EXPECT_EQ(tables.text("ja", "stories.title"), "overlay");
    EXPECT_EQ(tables.text("ja", "a"), "English");
    EXPECT_EQ(tables.text("ko", "a"), "English");
    EXPECT_EQ(tables.text("ko", "stories.title"), "");
}

// An English entry beats a Chinese fallback, so a key that one table lacked would show in the wrong language.
TEST(LanguageTables, AllEightLanguagesHoldTheSameKeys)
{
    const auto tables = LanguageTables(":/l10n").all();
    ASSERT_EQ(tables.size(), 8);
    EXPECT_TRUE(tables["en"].contains("stories.ai.approved"));
    for (const auto &table : tables) {
        EXPECT_EQ(table.keys(), tables["en"].keys());
        EXPECT_FALSE(table.values().contains(QString()));
    }
}

} // namespace
