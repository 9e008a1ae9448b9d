#include "Screens/Prompt/Reader.h"

#include "support/Testing.h"

namespace {

std::vector<Reader::Line> linesOf(const Reader &reader)
{
    const auto lines = reader.linesBetween(0, reader.fullHeight);
    return {lines.begin(), lines.end()};
}

TEST(Reader, AStreamedAnswerEndsUpAsIfLaidOutAtOnce)
{
    const QString answer = u"Lead with the present, then one proof.\r\n\n先说现在，再给一个证据，最后说为什么来。 👍🏽 "
                           "An-unbroken-run_that_is_much_wider_than_the_whole_panel_is\nThe end.\n"_s;
    Reader streamed;
    for (qsizetype length = 0; length <= answer.size(); ++length) {
        const Reading reading{.question = "Why us?", .answer = answer.first(length), .size = 26, .width = 260};
        Reader atOnce;
        atOnce.update(reading);
        streamed.update(reading);
        ASSERT_TRUE(linesOf(streamed) == linesOf(atOnce)) << length;
    }

    QString shown;
    for (const Reader::Line &line : linesOf(streamed))
        shown += line.text;
    EXPECT_EQ(shown, u"Why us?"_s + QString(answer).remove(u'\r').remove(u'\n'));
}

TEST(Reader, FollowsSizeWidthAndRewrittenText)
{
    Reading reading{
        .question = "Why us?", .answer = u"Because of the ledger. "_s.repeated(8), .size = 26, .width = 600};
    Reader reader;
    const auto heightAfterUpdate = [&] {
        reader.update(reading);
        return reader.fullHeight.value();
    };
    const int first = heightAfterUpdate();
    reading.width = 0;
    EXPECT_EQ(heightAfterUpdate(), first);
    reading.width = 300;
    const int narrow = heightAfterUpdate();
    EXPECT_GT(narrow, first);
    reading.size = 40;
    EXPECT_GT(heightAfterUpdate(), narrow);

    reading.answer[0] = u'b';
    reader.update(reading);
    EXPECT_TRUE(linesOf(reader).at(1).text.startsWith("because"));
    reading.answer.clear();
    reader.update(reading);
    EXPECT_EQ(linesOf(reader).size(), 1U);
}

} // namespace
