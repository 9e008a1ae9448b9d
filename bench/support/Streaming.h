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

/// Streams `text` in `count` pieces and gives, for each, the time from its sending until the screen holds it and the
/// window has painted it.
QList<double> millisecondsToPaintPieces(const QString &text, int count, const TextStream &stream);

/// The median cost of the last tenth of the pieces over that of the first tenth: 1 while the cost stays flat as the
/// text grows.
double lastTenthOverFirst(const QList<double> &pieces);
