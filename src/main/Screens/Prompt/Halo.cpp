#include "Screens/Prompt/Halo.h"

#include <QPainter>

#include <cmath>
#include <numeric>

namespace {

constexpr int wholeWeight = 256;
/// A plain blur leaves so little outside the strokes that black text is lost over a dark meeting.
constexpr int gainPerPass = 2;

/// A bell curve around `centre` pixels from the middle, in parts of `wholeWeight`.
std::vector<int> bell(double radius, double centre)
{
    const double deviation = radius * 2 / 3;
    const int reach = int(std::ceil(2 * deviation + centre));
    std::vector<double> curve;
    for (int offset = -reach; offset <= reach; ++offset)
        curve.push_back(std::exp(-std::pow((offset - centre) / deviation, 2) / 2));
    const double total = std::reduce(curve.begin(), curve.end());

    std::vector<int> weights;
    for (const double height : curve)
        weights.push_back(int(height / total * wholeWeight));
    return weights;
}

/// Spreads each value over its neighbours, `step` bytes apart. Text keeps clear of the edges, so rows may run together.
void spread(QImage &mask, const std::vector<int> &weights, qsizetype step)
{
    const qsizetype size = mask.sizeInBytes();
    uchar *values = mask.bits();
    std::vector<quint16> sums(size);
    qsizetype shift = -std::ssize(weights) / 2 * step;
    for (const int weight : weights) {
        for (qsizetype i = std::max<qsizetype>(0, shift); i < std::min(size, size + shift); ++i)
            sums[i] += values[i - shift] * weight;
        shift += step;
    }
    std::ranges::transform(
        sums, values, [](quint16 sum) { return std::min(sum * gainPerPass / wholeWeight, UCHAR_MAX); });
}

QImage coverageOf(const QImage &picture)
{
    QImage mask(picture.size(), QImage::Format_Alpha8);
    mask.setDevicePixelRatio(picture.devicePixelRatio());
    std::fill_n(mask.bits(), mask.sizeInBytes(), 0); // Also the bytes that pad each row, which `fill` leaves.
    QPainter(&mask).drawImage(0, 0, picture);
    return mask;
}

} // namespace

void Halo::addTo(QImage &picture) const
{
    const double scale = picture.devicePixelRatio();
    QImage mask = coverageOf(picture);
    spread(mask, bell(radius * scale, 0), 1);
    spread(mask, bell(radius * scale, drop * scale), mask.bytesPerLine());

    QImage glow = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&glow);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(glow.rect(), color);
    tint.end();

    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.drawImage(0, 0, glow);
}
