/*
 * Checks the rules that turn question cards, pack questions, flash cards and saved answers into
 * one kind of list entry, StudyItem. Small builders make the source records, studyItem() wraps
 * them, and the tests read back badge, mastery, preview and id. The list test follows the whole
 * path: baseItems() picks the sources, then searchedItems() and visibleItems() narrow the result.
 * Labels depend on the interface language, so tests that compare them set it first through
 * ScopedLanguage.
 */
#include "Screens/QuestionCards/StudyItems.h"

#include "Core/Phrase.h"
#include "Screens/Shared/Scores.h"
#include "support/Testing.h"

namespace {

// With myAnswer left out the card has no answer, so its badge can depend on the status alone.
QuestionCard questionCard(QString id, QString status, std::optional<QString> myAnswer = {})
{
    return {.id = std::move(id), .question = u"Why?"_s, .myAnswer = std::move(myAnswer), .status = std::move(status)};
}

// The id is fixed, which is why the list test finds this answer as "ans:a".
Answer answerScored(std::optional<double> score)
{
    return {.id = u"a"_s, .question = u"Q"_s, .answer = u"A"_s, .category = u"general"_s, .score = score};
}

TEST(StudyItemsTest, BadgesAndMasteryFollowEachKindsRule)
{
    const ScopedLanguage english(u"en"_s);
    struct Case {
        StudyItem item;
        QString badge;
        bool mastered;
    };
    // Status matching ignores letter case but does not trim: " mastered" counts as New. A review
    // status wins over an answer being present, while a new card with an answer reads Answered.
    // Flash cards are mastered from level 4. Scores round in the badge only: 79.6 shows "80 pts"
    // yet stays below the limit of 80. Halves round away from zero, so 2.5 gives 3 and -2.5 gives
    // -3.
    const QList<Case> cases{
        {studyItem(questionCard(u"1"_s, u"MASTERED"_s)), u"Mastered"_s, true},
        {studyItem(questionCard(u"2"_s, u" mastered"_s)), u"New"_s, false},
        {studyItem(questionCard(u"3"_s, u"review"_s, u"mine"_s)), u"Review"_s, false},
        {studyItem(questionCard(u"4"_s, u"new"_s, u"mine"_s)), u"Answered"_s, false},
        {studyItem(Question{.id = u"5"_s, .status = u"Mastered"_s}, {}), u"Mastered"_s, true},
        {studyItem(FlashCard{.id = u"6"_s, .masteryLevel = 4}), u"4/5"_s, true},
        {studyItem(FlashCard{.id = u"7"_s, .masteryLevel = 3}), u"3/5"_s, false},
        {studyItem(answerScored(79.6)), u"80 pts"_s, false},
        {studyItem(answerScored(80)), u"80 pts"_s, true},
        {studyItem(answerScored(2.5)), u"3 pts"_s, false},
        {studyItem(answerScored(-2.5)), u"-3 pts"_s, false},
        {studyItem(answerScored(std::nullopt)), u"Saved"_s, false},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(badgeText(test.item), test.badge) << test.item.id.toStdString();
        EXPECT_EQ(isMastered(test.item), test.mastered) << test.item.id.toStdString();
    }

    // Replaces English while that scope is still alive; the two scopes end in reverse order.
    const ScopedLanguage chinese(u"zh"_s);
    EXPECT_EQ(badgeText(studyItem(questionCard(u"q"_s, u"new"_s))), u"待打磨"_s);
    EXPECT_EQ(badgeText(studyItem(Question{.id = u"p"_s}, {})), u"未练习"_s);
    EXPECT_EQ(scoreLabel(72.5)(), u"73分"_s);
}

TEST(StudyItemsTest, CategoriesAreLabelledOrShownAsTheyAre)
{
    const ScopedLanguage english(u"en"_s);
    // Letter case is ignored, and hyphen and underscore count alike. An empty category falls back
    // to General, and an unknown one such as "Leadership" passes through unchanged.
    EXPECT_EQ(localizedCardCategory(u"System-Design"_s), u"System Design"_s);
    EXPECT_EQ(localizedCardCategory(u"system_design"_s), u"System Design"_s);
    EXPECT_EQ(localizedCardCategory(u""_s), u"General"_s);
    EXPECT_EQ(localizedCardCategory(u"PERSONAL"_s), u"Q&A Card"_s);
    EXPECT_EQ(localizedCardCategory(u"Leadership"_s), u"Leadership"_s);
}

TEST(StudyItemsTest, CollectionsNeedTwoQuestionsOrOneThatIsNotPersonal)
{
    // The last pack has no category at all and is kept with a single question, so a missing
    // category does not count as personal.
    const QList<QuestionPack> packs{
        {.id = u"one-personal"_s, .category = u"Personal"_s, .questionCount = 1},
        {.id = u"two-personal"_s, .category = u"personal"_s, .questionCount = 2},
        {.id = u"empty"_s, .category = u"technical"_s, .questionCount = 0},
        {.id = u"one-technical"_s, .questionCount = 1},
    };
    QStringList kept;
    for (const QuestionPack &pack : namedCollections(packs))
        kept.append(pack.id);
    EXPECT_EQ(kept, QStringList({u"two-personal"_s, u"one-technical"_s}));
}

TEST(StudyItemsTest, TheListOrdersKindsAndANarrowingLeavesOthersOut)
{
    const QList<QuestionCard> cards{questionCard(u"c"_s, u"new"_s)};
    const QList<FlashCard> flash{{.id = u"f"_s, .question = u"Outbox"_s, .answer = u"atomic write"_s}};
    const QList<Answer> answers{answerScored(90)};
    const auto ids = [](const QList<StudyItem> &items) {
        QStringList listed;
        for (const StudyItem &item : items)
            listed.append(item.id);
        return listed;
    };
    std::optional<QuestionPackDetail> noPack;
    std::optional<QString> noRecording, recording = u"r"_s;
    // Without a pack or recording the order is question cards, flash cards, answers. A recording
    // drops the last two kinds.
    EXPECT_EQ(
        ids(baseItems({cards, flash, answers, noPack, noRecording})), QStringList({u"qc:c"_s, u"fc:f"_s, u"ans:a"_s}));
    EXPECT_EQ(ids(baseItems({cards, flash, answers, noPack, recording})), QStringList({u"qc:c"_s}));

    const std::optional<QuestionPackDetail> pack = QuestionPackDetail{
        .title = u"Pack"_s,
        .groups = {{.title = u""_s, .questions = {{.id = u"g"_s}}},
            {.title = u"Named"_s, .questions = {{.id = u"h"_s}}}},
        .ungroupedQuestions = {{.id = u"u"_s}},
    };
    // An open pack outranks the recording and replaces the other sources. Groups come first,
    // ungrouped questions last, and a group with an empty title takes the title of the pack.
    const QList<StudyItem> inPack = baseItems({cards, flash, answers, pack, recording});
    EXPECT_EQ(ids(inPack), QStringList({u"pq:g"_s, u"pq:h"_s, u"pq:u"_s}));
    EXPECT_EQ(inPack[0].as<PackQuestion>()->packTitle, u"Pack"_s);
    EXPECT_EQ(inPack[1].as<PackQuestion>()->packTitle, u"Named"_s);

    const QList<StudyItem> all = baseItems({cards, flash, answers, noPack, noRecording});
    // A query of nothing but white space filters nothing.
    EXPECT_EQ(ids(searchedItems(all, u" \n "_s)), ids(all));
    // Fields are joined by single spaces, so a query may run from one into the next.
    EXPECT_EQ(ids(searchedItems(all, u"OUTBOX ATOMIC"_s)), QStringList({u"fc:f"_s}));
    // The answer scored 90 is the one mastered entry; learning is everything else, including cards
    // that were never answered.
    EXPECT_EQ(ids(visibleItems(all, MasteryFilter::mastered)), QStringList({u"ans:a"_s}));
    EXPECT_EQ(ids(visibleItems(all, MasteryFilter::learning)), QStringList({u"qc:c"_s, u"fc:f"_s}));
    EXPECT_EQ(masteredCount(all), 1);
}

TEST(StudyItemsTest, APreviewWithoutTextIsEmpty)
{
    // Heading marks and white space leave no text, so the preview must be empty rather than show
    // stray marks.
    FlashCard card{.id = u"f"_s, .answer = u"## \n#\n  "_s};
    EXPECT_EQ(answerPreview(studyItem(card)), QString());
    // The heading mark goes and the line break turns into one space.
    card.answer = u"# Title\nline"_s;
    EXPECT_EQ(answerPreview(studyItem(card)), u"Title line"_s);
}

} // namespace
