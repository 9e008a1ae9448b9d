#include "support/Streaming.h"

#include "Design/Kit/View.h"
#include "Design/Markdown/DesktopMarkdownView.h"
#include "support/Measure.h"
#include "support/Testing.h"

#include <QApplication>

#include <algorithm>
#include <numeric>

namespace {

/// Whether every streamed text has been shown: a streaming Markdown view shows a text that grows once a frame.
bool showsAllItHolds()
{
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        for (const DesktopMarkdownView *view : window->findChildren<DesktopMarkdownView *>()) {
            if (view->holdsBackText())
                return false;
        }
    }
    return true;
}

} // namespace

QList<double> millisecondsToPaintPieces(const QString &text, int count, const TextStream &stream)
{
    QList<double> pieces;
    for (qsizetype piece = 0, sent = 0; piece < count; ++piece) {
        const qsizetype end = text.size() * (piece + 1) / count;
        const QString part = text.sliced(sent, end - sent);
        sent = end;
        pieces.append(millisecondsOf([&] {
            stream.send(part);
            // Until the piece is shown, not just held: one that waits for the view's frame is timed to its end,
            // rather than painted in the time of a later piece.
            if (!waitUntil([&] { return stream.received() >= end && showsAllItHolds(); }))
                throw std::runtime_error("A piece did not arrive.");
            ui::settle();
            processPendingEvents();
        }));
        if (stream.after)
            stream.after(static_cast<int>(piece));
    }
    return pieces;
}

double lastTenthOverFirst(const QList<double> &pieces)
{
    const qsizetype tenth = std::max<qsizetype>(1, pieces.size() / 10);
    const auto meanOfFastest = [](QList<double> some) {
        std::ranges::sort(some);
        const qsizetype kept = std::max<qsizetype>(1, some.size() - some.size() / 10);
        return std::reduce(some.begin(), some.begin() + kept) / static_cast<double>(kept);
    };
    return meanOfFastest(pieces.last(tenth)) / std::max(meanOfFastest(pieces.first(tenth)), 0.01);
}
