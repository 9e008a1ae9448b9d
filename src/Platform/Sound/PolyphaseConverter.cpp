#include "Platform/Sound/PolyphaseConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>

namespace {

// The band that passes, as a share of the lower rate's, and the filter's length in samples of the lower rate: those
// of the plug-in's speech grade. Lowering the rate, the filter has eight taps more and a window that falls off
// further, so that what lies above the band is 4 dB further down than there and the band's edge no less steep.
constexpr double loweringCutoff = 0.895;
constexpr double raisingCutoff = 0.917;
constexpr int filterLength = 48;
constexpr int loweringExtraTaps = 8;
constexpr double windowShape = 8.5; ///< The Kaiser window's beta.

using Lanes = float __attribute__((ext_vector_type(4)));

Lanes lanesAt(const float *values)
{
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

/// The modified Bessel function of the first kind and order zero, by its series.
double besselI0(double x)
{
    double sum = 1;
    double term = 1;
    for (int k = 1; term > 1e-12 * sum; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

/// The tap at `x` input samples from the output sample's instant, of a filter `length` samples long that passes
/// `cutoff` of the input's band.
double tap(double x, double cutoff, int length)
{
    const double edge = 2 * x / length;
    if (std::abs(edge) >= 1)
        return 0;
    const double angle = std::numbers::pi * cutoff * x;
    const double sinc = std::abs(angle) < 1e-9 ? 1 : std::sin(angle) / angle;
    return cutoff * sinc * besselI0(windowShape * std::sqrt(1 - edge * edge)) / besselI0(windowShape);
}

/// Eight sums side by side, in vector lanes. `count` is a multiple of 8.
float dot(const float *row, const float *samples, int count)
{
    Lanes low{};
    Lanes high{};
    for (int i = 0; i < count; i += 8) {
        low += lanesAt(row + i) * lanesAt(samples + i);
        high += lanesAt(row + i + 4) * lanesAt(samples + i + 4);
    }
    const Lanes sums = low + high;
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

} // namespace

std::unique_ptr<PolyphaseConverter> PolyphaseConverter::create(int inputRate, int outputRate)
{
    const int common = std::gcd(inputRate, outputRate);
    const int step = inputRate / common;
    const int phases = outputRate / common;
    const bool lowering = inputRate > outputRate;
    // Lowering the rate, the filter spans as long a time at the input's higher rate, so it has more taps.
    const qint64 length =
        lowering ? (qint64(filterLength) * step + phases - 1) / phases + loweringExtraTaps : filterLength;
    const qint64 taps = (length + 7) / 8 * 8;
    if (taps > longestFilter || taps * phases > largestTable)
        return nullptr;
    const double cutoff = lowering ? loweringCutoff * phases / step : raisingCutoff;

    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::weak_ptr<const Table>> tables;
    const std::lock_guard lock(mutex);
    std::weak_ptr<const Table> &known = tables[{step, phases}];
    std::shared_ptr<const Table> table = known.lock();
    if (!table) {
        table = std::make_shared<const Table>(step, phases, int(taps), cutoff);
        known = table;
    }
    return std::unique_ptr<PolyphaseConverter>(new PolyphaseConverter(std::move(table), phases, int(taps)));
}

PolyphaseConverter::Table::Table(int step, int phases, int taps, double cutoff)
    : rows(size_t(phases) * size_t(taps)), advances(size_t(phases))
{
    // Each output sample lies `step / phases` input samples after the one before. The rates share no factor, so the
    // phases come round in a cycle that takes each of them once.
    auto next = rows.begin();
    for (int row = 0, phase = 0; row < phases; ++row) {
        for (int k = 0; k < taps; ++k)
            *next++ = float(tap(k - (taps / 2 - 1) - double(phase) / phases, cutoff, taps));
        const int following = phase + step;
        advances[size_t(row)] = quint16(following / phases);
        phase = following % phases;
    }
}

PolyphaseConverter::PolyphaseConverter(std::shared_ptr<const Table> table, int phases, int taps)
    : m_table(std::move(table)),
      m_phases(phases),
      m_taps(taps),
      // The first output sample stands at the first input one, with half the filter before it.
      m_input(size_t(taps / 2 - 1))
{}

void PolyphaseConverter::convert(const float *input, quint32 &inputCount, float *output, quint32 &outputCount)
{
    m_input.insert(m_input.end(), input, input + inputCount);
    size_t start = 0;
    quint32 given = 0;
    for (; given < outputCount && start + size_t(m_taps) <= m_input.size(); ++given) {
        output[given] = dot(m_table->rows.data() + ptrdiff_t(m_row) * m_taps, m_input.data() + start, m_taps);
        start += m_table->advances[size_t(m_row)];
        if (++m_row == m_phases)
            m_row = 0;
    }
    m_input.erase(m_input.begin(), m_input.begin() + ptrdiff_t(std::min(start, m_input.size())));
    outputCount = given;
}
