/*
 * Measures Markdown rendering in two uses: an answer that grows piece by piece, and a long
 * transcript that opens at once. Streaming sets ever longer prefixes of one text on a single view
 * and compares late pieces with early ones, which shows whether the cost grows with the answer.
 * The transcript is a lazy list of 1,000 messages, built anew for each run.
 */
#include "Design/Kit.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "support/Measure.h"
#include "support/Testing.h"

#include <QWindow>

#include <numeric>

namespace {

constexpr qsizetype answerBytes = 57 * 1024;
constexpr int pieces = 600;
constexpr int hundred = 100;

// Each %1 takes the same number, so sections differ from one another in four places.
const QString section = R"(## Step %1: designing a rate limiter

Start with the **requirements**: how many requests a second, whether bursts are allowed, and what a *rejected* caller sees. 先确认**限流目标**，再讨论令牌桶与滑动窗口的取舍。

- Keep one `bucket` a caller, refilled lazily when request %1 arrives
- Say what happens when the store is down, see [the notes](https://example.com/%1)

| Approach | Memory | Bursts |
|---|---|---|
| Token bucket | constant | allowed |
| Sliding log | linear | exact |

> Name the trade-off before the interviewer asks for it.

```python
def allow(self, now):
    self.tokens = min(self.limit, self.tokens + (now - self.last) * %1)
```

)";

const QString codeLine = "    totals[%1] = accumulate(rows, weights[%1]) + offset;\n";

// Appends whole patterns until the text reaches 58,368 bytes, so it may overshoot by part of one.
// Size is taken in UTF-8 because a Chinese character counts as one in a QString but takes three
// bytes there.
QString filledWith(QString text, const QString &pattern)
{
    for (int number = 1; text.toUtf8().size() < answerBytes; ++number)
        text += pattern.arg(number);
    return text;
}

void showPainted(QWidget &window)
{
    window.resize(800, 600);
    window.show();
    // Until the window system exposes the window, nothing is painted, so events are processed
    // until it does. One more round lets the work that exposure queued run.
    while (!window.windowHandle()->isExposed())
        processPendingEvents();
    processPendingEvents();
}

double mean(const QList<double> &samples)
{
    return std::reduce(samples.begin(), samples.end()) / double(samples.size());
}

// Each piece is parsed, laid out, scrolled to and painted: none is merged with the next, as it might be in use.
void measureStreaming(const QString &what, const QString &answer)
{
    // Pinned to the bottom, the scroll area follows the growing text, so the newest piece is the
    // part in view.
    const ui::State<bool> pinned(true);
    const std::unique_ptr<QWidget> window(
        ui::host(ui::scroll(ui::markdown(QString()).padding(20), {.pinnedToBottom = pinned})));
    showPainted(*window);
    auto *view = window->findChild<DesktopMarkdownView *>();

    QList<double> costs;
    for (int piece = 1; piece <= pieces; ++piece) {
        // A prefix of the whole answer, not just the new part. Multiplying before dividing makes
        // the last prefix complete: of 58,000 characters, piece 1 shows 96 and piece 600 shows
        // all.
        const QString text = answer.first(answer.size() * piece / pieces);
        costs.append(millisecondsOf([&] {
            view->setText(text);
            ui::settle();
            window->repaint();
            processPendingEvents();
        }));
    }
    // A mean, so that slow pieces count in full here, unlike in the medians below.
    report(what + ": a piece, painted", mean(costs), 4, "ms");
    // Every piece here is parsed, laid out and painted, so the medians compare what a piece costs as the answer grows,
    // while a stall of the machine, which lands on a few pieces, moves neither.
    report(what + ": last hundred pieces over first",
        percentile(costs.last(hundred), 0.5) / percentile(costs.first(hundred), 0.5), 1.5, "x");
}

} // namespace

SCENARIO(MarkdownStreaming)
{
    measureStreaming("Streaming a 57 KB answer", filledWith({}, section));
    // The fence is never closed, so each later piece extends one growing code block.
    measureStreaming("Streaming a 57 KB code block", filledWith("```cpp\n", codeLine));
}

SCENARIO(MarkdownTranscript)
{
    QList<int> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 1);
    const auto message = [](int number) { return ui::markdown(section.arg(number)); };
    // The window is destroyed before this returns, so each timing includes tearing it down.
    const auto open = [&] {
        const std::unique_ptr<QWidget> window(ui::host(ui::lazyList(numbers, message, {.spacing = 20})));
        showPainted(*window);
    };
    report("A list of 1,000 Markdown messages opens", medianMilliseconds(9, open), 50, "ms");
}
