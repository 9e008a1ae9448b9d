/*
 * Measures whether parsing server-sent events stays linear as the body grows. Bodies of 1 MB and
 * 10 MB go through a fresh decoder in 64-byte pieces, and both the larger time and its ratio to
 * the smaller are reported. One body is a single huge event, the other a run of short ones.
 */
#include "Networking/SSEDecoder.h"
#include "support/Measure.h"

namespace {

constexpr qsizetype megabyte = 1'000'000;
constexpr qsizetype pieceBytes = 64;

QByteArray eventOf(qsizetype size)
{
    return R"(data: {"type":"content","data":")" + QByteArray(size, 'x') + "\"}\n\n";
}

double parsingMilliseconds(const QByteArray &body)
{
    return medianMilliseconds(5, [&] {
        SSEDecoder decoder;
        for (qsizetype start = 0; start < body.size(); start += pieceBytes) {
            auto piece = QByteArrayView(body).sliced(start, std::min(pieceBytes, body.size() - start));
            // One piece can end two short events, so the decoder is asked again until it has none
            // left.
            while (auto event = decoder.next(piece))
                benchmark::DoNotOptimize(event);
        }
    });
}

/// Ten times the bytes take about ten times as long if parsing is linear, and a hundred times if it is quadratic.
void reportGrowth(const QString &what, const std::function<QByteArray(qsizetype)> &bodyOf)
{
    const double small = parsingMilliseconds(bodyOf(megabyte)), large = parsingMilliseconds(bodyOf(10 * megabyte));
    report(what + u", in 64-byte pieces"_s, large, 500, "ms");
    report(what + u", against 1 MB"_s, large / small, 25, "times");
}

} // namespace

SCENARIO(ParseEvents)
{
    reportGrowth(u"One event of 10 MB"_s, eventOf);
    reportGrowth(u"10 MB of short events"_s, [](qsizetype size) {
        // With 14 letters an event is 50 bytes, so 10 MB holds 200,000 of them.
        const QByteArray event = eventOf(14);
        return event.repeated(size / event.size());
    });
}
