#include "Screens/Prompt/Reader.h"

#include "Design/Engine/TextStyle.h"
#include "Design/Font.h"
#include "Design/TextLines.h"
#include "Design/Theme.h"
#include "Services/Prompt/Feed.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {

constexpr double questionScale = 0.71;
constexpr double smallestQuestionSize = Theme::Type::smallestPromptQuestion;
constexpr double lineSpacingScale = 0.19;
constexpr int spaceAfterQuestion = 10;
constexpr int spaceAfterParagraph = 4;
/// New characters can change the last line, and move its first word back to the line before.
constexpr size_t unsettledLines = 2;

bool endsParagraph(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator;
}

/// A paragraph's lines are broken this many characters at a time, so that breaking can stop near where it is asked to:
/// Qt shapes the whole of a layout's text to break its lines, and shaping is most of the cost.
constexpr qsizetype windowLength = 1024;
/// How far down the lines of a new text are broken in the turn that it comes, and how much further in each turn after.
/// The teleprompter shows the top of a new text, and no panel is this tall.
constexpr int reach = 2400;

struct Breaks {
    /// The offsets at which the lines begin.
    QList<int> starts;
    /// Where the characters not yet broken begin: the length, once the lines reach the end.
    int next = 0;
};

/// The lines of a paragraph from its start, as many as a window of its first characters holds but the last, which the
/// end of the window may have cut short; or all of them, if the window reaches the end.
Breaks lineBreaks(QStringView paragraph, const QFont &font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (qsizetype length = windowLength;; length *= 2) {
        const bool isWhole = length >= paragraph.size();
        QTextLayout layout(paragraph.first(isWhole ? paragraph.size() : length).toString(), font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        const int count = ui::breakAllLines(layout, width);
        // A line as long as the window says nothing of where it ends.
        if (!isWhole && count < 2)
            continue;
        Breaks breaks;
        for (int index = 0; index < (isWhole ? count : count - 1); ++index)
            breaks.starts.append(layout.lineAt(index).textStart());
        breaks.next = isWhole ? int(paragraph.size()) : layout.lineAt(count - 1).textStart();
        return breaks;
    }
}

int pitchOf(const QFont &font)
{
    return QFontMetrics(font).height() + qRound(font.pixelSize() * lineSpacingScale);
}

} // namespace

Reader::Reader()
{
    m_further.setSingleShot(true);
    m_further.callOnTimeout([this] { layOutFurther(); });
}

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
    measure(reading);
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
    // What is broken of a text that is not yet broken to its end stays as it is.
    if (m_rest)
        return m_rest->top;
    return m_lines.size() < unsettledLines ? 0 : m_lines[m_lines.size() - unsettledLines].top;
}

void Reader::layOutAll(const Reading &reading)
{
    m_lines.clear();
    m_rest.reset();
    layOutFrom(reading, {.isQuestion = true}, reach);
}

void Reader::layOutGrowth(const Reading &reading)
{
    // The turns that break the rest go on to the new end.
    if (m_rest)
        return;
    if (m_lines.size() < unsettledLines || m_lines[m_lines.size() - unsettledLines].isQuestion) {
        layOutAll(reading);
        return;
    }
    const Line resumed = m_lines[m_lines.size() - unsettledLines];
    m_lines.resize(m_lines.size() - unsettledLines);
    layOutFrom(reading, {.start = resumed.start, .top = resumed.top}, resumed.top + reach);
}

void Reader::layOutFrom(const Reading &reading, Place from, int stopAt)
{
    if (from.isQuestion) {
        from = addLines(reading, from, stopAt);
        if (from.isQuestion && from.start < reading.question.size()) {
            m_rest = from;
            m_further.start();
            return;
        }
        from = {.top = from.top};
    }
    from = addLines(reading, from, stopAt);
    m_rest = from.start < reading.answer.size() ? std::optional(from) : std::nullopt;
    if (m_rest)
        m_further.start();
}

Reader::Place Reader::addLines(const Reading &reading, Place from, int stopAt)
{
    const bool isQuestion = from.isQuestion;
    const QString &text = isQuestion ? reading.question : reading.answer;
    const QFont lineFont = font(reading, isQuestion);
    // One height for all lines, so that none jumps when a character from a taller font arrives in it.
    const int height = QFontMetrics(lineFont).height();
    const int pitch = pitchOf(lineFont);

    qsizetype start = from.start;
    int top = from.top;
    while (start < text.size()) {
        if (top >= stopAt)
            return {isQuestion, start, top};
        const qsizetype end = std::find_if(text.begin() + start, text.end(), endsParagraph) - text.begin();
        const QStringView rest = QStringView(text).sliced(start, end - start);
        const Breaks breaks = lineBreaks(rest, lineFont, reading.width);
        for (qsizetype i = 0; i < breaks.starts.size(); ++i) {
            const int next = i + 1 < breaks.starts.size() ? breaks.starts[i + 1] : breaks.next;
            const QString words = rest.sliced(breaks.starts[i], next - breaks.starts[i]).toString();
            m_lines.push_back({words, isQuestion, start + breaks.starts[i], top, height});
            top += pitch;
        }
        if (breaks.next < rest.size()) {
            start += breaks.next;
            continue;
        }
        top += isQuestion ? spaceAfterQuestion : spaceAfterParagraph;
        start = end + (QStringView(text).sliced(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return {isQuestion, text.size(), top};
}

void Reader::layOutFurther()
{
    const std::optional<Reading> reading = input.value();
    if (!m_rest || !reading)
        return;
    layOutFrom(*reading, *m_rest, m_rest->top + reach);
    measure(*reading);
}

void Reader::measure(const Reading &reading)
{
    const int bottom = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().height;
    if (!m_rest) {
        fullHeight = bottom;
        brokenHeight = bottom;
        return;
    }
    // The rest is estimated from the mean length of the lines broken so far.
    qsizetype broken = 0;
    for (const Line &line : m_lines)
        broken += line.text.size();
    const qsizetype perLine = std::max<qsizetype>(1, broken / qsizetype(std::max<size_t>(1, m_lines.size())));
    qsizetype rest = reading.answer.size() - (m_rest->isQuestion ? 0 : m_rest->start);
    if (m_rest->isQuestion)
        rest += reading.question.size() - m_rest->start;
    fullHeight = m_rest->top + int((rest + perLine - 1) / perLine) * pitchOf(font(reading, false));
    brokenHeight = m_rest->top;
}
