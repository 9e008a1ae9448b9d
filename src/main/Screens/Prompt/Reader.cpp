#include "Screens/Prompt/Reader.h"

#include "Design/Engine/TextStyle.h"
#include "Design/Font.h"
#include "Design/TextLines.h"
#include "Services/Prompt/Feed.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {

constexpr double questionScale = 0.71;
constexpr double smallestQuestionSize = 14;
constexpr double lineSpacingScale = 0.19;
constexpr int spaceAfterQuestion = 10;
constexpr int spaceAfterParagraph = 4;
/// New characters can change the last line, and move its first word back to the line before.
constexpr size_t unsettledLines = 2;

bool endsParagraph(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator;
}

/// The offsets at which the lines of one paragraph begin, followed by its length.
QList<int> lineBreaks(const QString &paragraph, const QFont &font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    QList<int> breaks;
    ui::breakAllLines(layout, width);
    for (int index = 0; index < layout.lineCount(); ++index)
        breaks.append(layout.lineAt(index).textStart());
    breaks.append(int(paragraph.size()));
    return breaks;
}

} // namespace

bool Reading::continues(const Reading &earlier) const
{
    return size == earlier.size && ink == earlier.ink && width == earlier.width && question == earlier.question
        && answer.startsWith(earlier.answer);
}

QFont Reader::font(const Reading &reading, bool isQuestion)
{
    return isQuestion ? ui::themeFont(std::max(smallestQuestionSize, std::round(reading.size * questionScale)))
                      : ui::themeFont(reading.size, ui::Weight::Medium);
}

void Reader::update(const Reading &given)
{
    if (given.width <= 0)
        return;
    // Only so much of a text from outside is laid out, however long it grows: beyond that, growth costs nothing.
    Reading reading = given;
    reading.question = ui::withinLimit(given.question, Feed::longestShown);
    reading.answer = ui::withinLimit(given.answer, Feed::longestShown);
    const std::optional<Reading> previous = input.value();
    if (!previous || !reading.continues(*previous))
        layOutAll(reading);
    else if (reading.answer.size() > previous->answer.size())
        layOutGrowth(reading);
    fullHeight = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().height;
    input = reading;
}

std::span<const Reader::Line> Reader::linesBetween(int top, int bottom) const
{
    const auto first =
        std::ranges::partition_point(m_lines, [=](const Line &line) { return line.top + line.height <= top; });
    return {first, std::partition_point(first, m_lines.end(), [=](const Line &line) { return line.top < bottom; })};
}

int Reader::settledHeight() const
{
    return m_lines.size() < unsettledLines ? 0 : m_lines[m_lines.size() - unsettledLines].top;
}

void Reader::layOutAll(const Reading &reading)
{
    m_lines.clear();
    addLines(reading, false, 0, addLines(reading, true, 0, 0));
}

void Reader::layOutGrowth(const Reading &reading)
{
    if (m_lines.size() < unsettledLines || m_lines[m_lines.size() - unsettledLines].isQuestion) {
        layOutAll(reading);
        return;
    }
    const Line resumed = m_lines[m_lines.size() - unsettledLines];
    m_lines.resize(m_lines.size() - unsettledLines);
    addLines(reading, false, resumed.start, resumed.top);
}

int Reader::addLines(const Reading &reading, bool isQuestion, qsizetype start, int top)
{
    const QString &text = isQuestion ? reading.question : reading.answer;
    const QFont lineFont = font(reading, isQuestion);
    // One height for all lines, so that none jumps when a character from a taller font arrives in it.
    const int height = QFontMetrics(lineFont).height();
    const int pitch = height + qRound(lineFont.pixelSize() * lineSpacingScale);

    while (start < text.size()) {
        const qsizetype end = std::find_if(text.begin() + start, text.end(), endsParagraph) - text.begin();
        const QString paragraph = text.sliced(start, end - start);
        const QList<int> breaks = lineBreaks(paragraph, lineFont, reading.width);
        for (qsizetype i = 0; i + 1 < breaks.size(); ++i) {
            const QString words = paragraph.sliced(breaks[i], breaks[i + 1] - breaks[i]);
            m_lines.push_back({words, isQuestion, start + breaks[i], top, height});
            top += pitch;
        }
        top += isQuestion ? spaceAfterQuestion : spaceAfterParagraph;
        start = end + (QStringView(text).sliced(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return top;
}
