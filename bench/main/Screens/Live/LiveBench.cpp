#include "Design/Engine/Element.h"
#include "Design/Kit.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "Services/Prompt/Feed.h"
#include "support/ApplicationFixture.h"
#include "support/Measure.h"
#include "support/TestClock.h"

#include <QRandomGenerator>

#include <map>

namespace {

constexpr auto hintRoute = "POST /api/interviews/live/hint";
constexpr int fullTranscript = 400;
constexpr int fullHintList = 40;
constexpr int piecesPerHint = 50;

const QString speech = u"我负责支付系统的架构设计 and cut the settlement time from hours to minutes."_s;

/// The pieces of all hints are numbered, and each ends in its number, so that a window tells how far it has come.
std::string hintPiece(int number)
{
    const char *start = number % 10 == 0 ? R"(\n- **要点** )" : " word";
    return R"({"delta": ")" + (start + ("§" + std::to_string(number))) + "\"}\n";
}

const std::string hintEnd = R"({"sources": [{"kind": "简历", "title": "Backend engineer"}], "done": true})"
                            "\n";

/// The whole application in a live interview, with both of its windows on screen.
class Interview : public ApplicationFixture {
public:
    Interview() : ApplicationFixture({.service = {.keepsTraffic = false}})
    {
        app.section = WorkspaceSection::live;
        startListening();
        window.get("Stop & Save Recording");
    }

    int piecesSent = 0;

    /// Has the next hint come all at once.
    void prepareHint()
    {
        std::string lines;
        for (int count = 0; count < piecesPerHint; ++count)
            lines += hintPiece(++piecesSent);
        service.replaceNext(hintRoute, standin::Reply::lines(lines + hintEnd));
    }

    void waitForHint()
    {
        if (!waitUntil([this] { return !app.generating; }) || app.answer.value().isEmpty())
            throw std::runtime_error("No hint came.");
    }

    void fill()
    {
        for (int hint = 0; hint < fullHintList; ++hint) {
            for (int turn = 0; turn < fullTranscript / fullHintList; ++turn)
                say(candidateChannel, speech);
            prepareHint();
            app.askAbout(app.transcript.value().last());
            waitForHint();
        }
    }

    /// What every 200 ms of speech bring: both levels, and more words.
    void hearMoment(int channel, int moment)
    {
        audio->options.onLevel(channel, moment % 2 * 0.5);
        audio->options.onLevel(1 - channel, 0);
        sayPartly(channel, speech.first(1 + 3 * moment % speech.size()));
    }
};

/// Notes the last piece that each window has painted.
class PaintedPieces : public QObject {
public:
    PaintedPieces(QWidget &main, QWidget &panel) : m_last{{&main, 0}, {&panel, 0}} { qApp->installEventFilter(this); }

    int inBothWindows() const { return std::min(m_last.begin()->second, m_last.rbegin()->second); }

private:
    static QString textOf(const QObject *painted)
    {
        if (const auto *markdown = qobject_cast<const DesktopMarkdownView *>(painted))
            return markdown->plainText();
        const auto *element = dynamic_cast<const ui::Element *>(painted);
        return element ? element->shownText() : QString();
    }

    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (const QString text = textOf(target); text.contains(u'§')) {
                int &last = m_last.at(static_cast<QWidget *>(target)->window());
                last = std::max(last, text.section(u'§', -1).toInt());
            }
        }
        return false;
    }

    std::map<const QWidget *, int> m_last;
};

/// Streams one hint, in pieces from 1 to 40 ms apart, and gives the time from sending each to seeing it in both
/// windows.
QList<double> streamHint(Interview &interview, const PaintedPieces &painted)
{
    const auto reply = interview.service.streamNext(hintRoute, standin::Reply::lines({}));
    interview.say(interviewerChannel, u"Why do you want this role?"_s);
    (void)waitUntil([&] { return reply.reached(); });

    const int first = interview.piecesSent + 1;
    QList<QElapsedTimer> sinceSent;
    QTimer next;
    next.setTimerType(Qt::PreciseTimer);
    next.callOnTimeout([&] {
        sinceSent.emplaceBack().start();
        reply.send(hintPiece(++interview.piecesSent));
        if (sinceSent.size() % 10 == 0)
            interview.hearMoment(candidateChannel, interview.piecesSent / 10);
        sinceSent.size() < piecesPerHint ? next.start(QRandomGenerator::global()->bounded(1, 41)) : next.stop();
    });
    next.start(0);

    QList<double> delays;
    const bool arePainted = waitUntil([&] {
        while (first + delays.size() <= painted.inBothWindows())
            delays.append(double(sinceSent[delays.size()].nsecsElapsed()) / 1e6);
        return delays.size() == piecesPerHint;
    });
    if (!arePainted)
        throw std::runtime_error("A piece was never painted.");
    reply.send(hintEnd);
    interview.waitForHint();
    interview.say(candidateChannel, speech);
    return delays;
}

} // namespace

// The delays include the way from the stand-in through TLS, so they err on the high side.
SCENARIO(LiveScreenWhenFull)
{
    Interview interview;
    interview.fill();
    QWidget &panel = interview.controller.promptPanel();
    const PaintedPieces painted(interview.controller.mainWindow(), panel);
    const StallMeter stalls;
    const auto delaysOver = [&](int hints) {
        QList<double> delays;
        for (int hint = 0; hint < hints; ++hint)
            delays += streamHint(interview, painted);
        return delays;
    };

    // Missed by design: a line below the edge of a teleprompter that fits its text is seen only when that has grown,
    // and it waits 85 ms after the latest change of height before it does.
    const QList<double> whileGrowing = delaysOver(10);
    report("Hint piece in both windows, teleprompter growing to fit, median", percentile(whileGrowing, 0.5), 16, "ms");
    report("Hint piece in both windows, teleprompter growing to fit, p99", percentile(whileGrowing, 0.99), 16, "ms");

    Setting<bool>(u"autoHeight"_s, true) = false;
    panel.resize(panel.width(), 800);
    const QList<double> delays = delaysOver(20);
    report("Hint piece in both windows, with room for it, median", percentile(delays, 0.5), 16, "ms");
    report("Hint piece in both windows, with room for it, p99", percentile(delays, 0.99), 16, "ms");
    report("Longest stall meanwhile, with 400 utterances and 40 hints", stalls.longestMilliseconds(), 50, "ms");

    QList<double> returns;
    for (int visit = 0; visit < 9; ++visit) {
        interview.app.section = WorkspaceSection::jobs;
        interview.window.get("Target Jobs");
        returns.append(millisecondsOf([&] {
            interview.app.section = WorkspaceSection::live;
            ui::settle();
            processPendingEvents();
        }));
    }
    report("Returning to that interview's screen", percentile(returns, 0.5), 50, "ms");
}

// Every partial, level and hint is shown. The capture's share of the two hours is in LiveAudioForTwoHours.
SCENARIO(LiveScreenForTwoHours)
{
    constexpr Duration moment = 200ms;
    constexpr int momentsPerUtterance = 25;
    TestClock clock;
    Interview interview;

    const auto speak = [&](int channel, const QString &words) {
        for (int count = 0; count < momentsPerUtterance; ++count) {
            interview.hearMoment(channel, count);
            clock.advance(moment);
            processPendingEvents();
        }
        interview.say(channel, words);
    };
    const auto talkFor = [&](Duration duration) {
        for (const Instant end = clock.now() + duration; clock.now() < end;) {
            interview.prepareHint();
            speak(interviewerChannel, u"Why did you make decision %1?"_s.arg(interview.piecesSent));
            clock.advance(3s);
            interview.waitForHint();
            for (int turn = 0; turn < 4; ++turn)
                speak(candidateChannel, speech + QString::number(interview.piecesSent + turn));
        }
    };

    // By then the transcript and the hint list are full.
    talkFor(40min);
    const double settled = ownMemoryMiB();
    talkFor(80min);
    report("Memory growth in both windows from minute 40 to 120 of an interview", ownMemoryMiB() - settled, 3, "MiB");
}

// A word with nowhere to break, as a broken service may send it. The rows show it cut; a bare label shows the whole of
// it, as any other screen's text may be, beside the window.
SCENARIO(LiveScreenHearsOneLongWord)
{
    ApplicationFixture interview({.realAudio = true, .service = {.keepsTraffic = false}});
    interview.service.setScript({});
    interview.app.section = WorkspaceSection::live;
    interview.startListening();
    interview.window.get("Stop & Save Recording");

    const std::string word(1 << 20, 'a');
    report("A one-word partial of 1 MiB arrives: longest stall (refused, reconnected)",
        longestStall([&] { interview.service.sendSpeech(interviewerChannel, word, false); },
            [&] { return interview.service.sockets().size() == 2 && interview.app.listening; }),
        50, "ms");
    report("A one-word partial just under the limit of an event: longest stall (shown cut)",
        longestStall([&] { interview.service.sendSpeech(interviewerChannel, std::string(60'000, 'a'), false); },
            [&] { return interview.window.shows(u"aaaa…"_s); }),
        50, "ms");

    std::optional<WindowDriver> bare;
    const ui::View whole = ui::label(QString::fromStdString(word))
                               .font(Theme::Type::reading)
                               .lineSpacing(4)
                               .selectable()
                               .padding(14, 10)
                               .maxWidth(740);
    report("The 1 MiB word laid out whole in a label: longest stall",
        longestStall([&] { bare.emplace(whole, QSize(936, 716)); }, [&] { return bare->shows(u"aaaa"_s); }), 50, "ms");
}

// An answer of one word with nowhere to break, as a broken service may stream it. The hint card and the teleprompter
// show it cut; a bare Markdown view shows the whole of it, as any other screen's answer may be, beside the windows.
SCENARIO(LiveScreenHearsOneLongHint)
{
    Interview interview;
    const std::string word(1 << 20, 'a');
    const auto inLinesOf = [&](size_t size) {
        std::string lines;
        for (size_t at = 0; at < word.size(); at += size)
            lines += R"({"delta": ")" + word.substr(at, size) + "\"}\n";
        return lines + R"({"done": true})" + "\n";
    };
    const auto ask = [&](size_t lineSize) {
        return [&, lineSize] {
            interview.service.replaceNext(hintRoute, standin::Reply::lines(inLinesOf(lineSize)));
            interview.app.ask(u"Why us?"_s);
        };
    };

    const QString cut = QString(Feed::longestShown, u'a') + u'…';
    report("A one-word hint of 1 MiB arrives in lines of 32 KiB: longest stall (shown cut in both windows)",
        longestStall(ask(32 * 1024), [&] { return !interview.app.generating && interview.window.shows(cut); }), 50,
        "ms");
    report("A one-word hint of 1 MiB arrives in one line: longest stall (refused)",
        longestStall(
            ask(word.size()), [&] { return !interview.app.generating && !interview.app.hintError.value().isEmpty(); }),
        50, "ms");

    std::optional<WindowDriver> bare;
    const ui::View whole = ui::markdown(QString::fromStdString(word), 14.5).padding(14).maxWidth(740);
    report("The 1 MiB word laid out whole in a Markdown view: longest stall",
        longestStall([&] { bare.emplace(whole, QSize(936, 716)); }, [&] { return bare->shows(u"aaaa"_s); }), 50, "ms");
}
