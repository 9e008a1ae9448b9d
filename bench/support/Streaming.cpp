#include "support/Streaming.h"

#include "Design/Kit/View.h"
#include "support/Measure.h"
#include "support/Testing.h"

QList<double> millisecondsToPaintPieces(const QString &text, int count, const TextStream &stream)
{
    QList<double> pieces;
    for (qsizetype piece = 0, sent = 0; piece < count; ++piece) {
        const qsizetype end = text.size() * (piece + 1) / count;
        const QString part = text.sliced(sent, end - sent);
        sent = end;
        pieces.append(millisecondsOf([&] {
            stream.send(part);
            if (!waitUntil([&] { return stream.received() >= end; }))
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
    return percentile(pieces.last(tenth), 0.5) / std::max(percentile(pieces.first(tenth), 0.5), 0.01);
}
