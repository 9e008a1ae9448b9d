#pragma once

#include <QList>
#include <QString>

#include <functional>

/// How a scenario streams a text into a screen.
struct TextStream {
    /// Sends one piece as the service would.
    std::function<void(const QString &piece)> send;
    /// How much of the text the screen holds so far.
    std::function<qsizetype()> received;
    /// Runs after each piece has been painted, with its index: to let a frame pass, or to scroll.
    std::function<void(int piece)> after = {};
};

/// Streams `text` in `count` pieces and gives, for each, the time from its sending until the screen shows it and the
/// window has painted it. A piece that arrives within a frame of the one before waits for that frame to end.
QList<double> millisecondsToPaintPieces(const QString &text, int count, const TextStream &stream);

/// The cost of the last tenth of the pieces over that of the first tenth: 1 while the cost stays flat as the text
/// grows. Each tenth is the mean of its fastest nine tenths, so that a stall of the machine, which lands on a few
/// pieces, does not decide it. Not the median: a piece either paints what is in sight or does next to nothing, and a
/// median jumps from one of the two to the other when a tenth has a few more of either, where a mean moves only by what
/// they weigh.
double lastTenthOverFirst(const QList<double> &pieces);
