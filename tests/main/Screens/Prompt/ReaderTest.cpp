/*
 * Checks how the reader breaks a question and its answer into lines while the answer is still
 * growing. An update may reuse lines from the one before, so results are compared with a layout
 * made in one go. A long answer is broken in part at first and finished in later turns of the
 * event loop; meanwhile the full height is an estimate.
 */
#include "Screens/Prompt/Reader.h"

#include "Design/TextLines.h"
#include "Services/Prompt/Feed.h"
#include "support/Testing.h"

#include <QTextLayout>

namespace {

std::vector<Reader::Line> linesOf(const Reader &reader)
{
    // From the top to the full height, which takes in every line that is broken by now.
    const auto lines = reader.linesBetween(0, reader.fullHeight);
    return {lines.begin(), lines.end()};
}

TEST(Reader, AStreamedAnswerEndsUpAsIfLaidOutAtOnce)
{
    // Mixes what makes breaking hard: both kinds of line end, an empty line, Chinese without
    // spaces, an emoji of several code units, and a run wider than the panel.
    const QString answer = u"Lead with the present, then one proof.\r\n\n先说现在，再给一个证据，最后说为什么来。 👍🏽 "
                           "An-unbroken-run_that_is_much_wider_than_the_whole_panel_is\nThe end.\n"_s;
    Reader streamed;
    // Grows by one UTF-16 unit at a time, so some steps end between \r and \n or in the middle of
    // the emoji.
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
    // The lines joined give the text back without its line ends, so no character is lost or shown
    // twice.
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
    // A width of 0 leaves the last layout in place.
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

// A panel shows the top of a long answer: the turn that it comes in breaks no more than a panel can show, and the turns
// after break the rest, into the lines that the paragraph broken whole has.
TEST(Reader, ALongAnswerIsBrokenAsFarAsAPanelShowsThenToItsEnd)
{
    const QString sentence = u"Because of the ledger, and what it kept. "_s;
    // The 100 sentences and the run make 6100 characters. The run ends without a space, so the
    // text that comes later continues its last word, and the line broken there must be done again.
    const QString first = sentence.repeated(100) + QString(2000, u'a');
    const QString answer = first + sentence.repeated(40);
    // With 40 more sentences it is 7740 characters, which must fit what the feed shows for the
    // test to mean anything.
    ASSERT_LE(answer.size(), Feed::longestShown);
    Reading reading{.question = "Why us?", .answer = first, .size = 26, .width = 600};
    Reader reader;
    reader.update(reading);
    const int height = reader.fullHeight;
    EXPECT_LT(reader.brokenHeight.value(), height / 2);

    // It goes on to the end of what has come meanwhile, and the height that it gives meanwhile is near the real one.
    reading.answer = answer;
    reader.update(reading);
    // Read before the event loop has had a turn, so most of the answer is still unbroken.
    const int estimated = reader.fullHeight;
    EXPECT_GT(estimated, height);
    // Both heights meet once the last line is broken.
    ASSERT_EVENTUALLY(reader.brokenHeight.value() == reader.fullHeight.value());
    EXPECT_NEAR(estimated, reader.fullHeight.value(), reader.fullHeight.value() / 10);

    // The same font, wrapping and width as the reader's, but the whole answer in one layout, as
    // the measure for the lines.
    QTextLayout whole(answer, Reader::font(reading, false));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    whole.setTextOption(option);
    const int count = ui::breakAllLines(whole, reading.width);
    const std::vector<Reader::Line> lines = linesOf(reader);
    // One more than the answer has, for the question's line.
    ASSERT_EQ(lines.size(), size_t(count + 1));
    for (int index = 0; index < count; ++index) {
        const QTextLine line = whole.lineAt(index);
        EXPECT_EQ(lines[size_t(index) + 1].start, line.textStart()) << index;
        EXPECT_EQ(lines[size_t(index) + 1].text, answer.sliced(line.textStart(), line.textLength())) << index;
    }
}

} // namespace
