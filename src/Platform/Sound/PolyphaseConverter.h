#pragma once

#include "Platform/Sound/SampleRateConverter.h"

#include <memory>
#include <vector>

/// Converts between two rates whose ratio is a fraction of small terms, such as 44.1 kHz to 16 kHz (441/160), by a
/// windowed-sinc filter with one row of taps for each of the fraction's phases, all worked out once. Each output sample
/// then costs one row's products and no interpolation between rows. Like the converter of the "Resampler" plug-in at
/// its speech grade, it passes 89.5 % of the lower rate's band (91.7 % when raising the rate), and its first output
/// sample stands for the first input one.
class PolyphaseConverter final : public SampleRateConverter {
public:
    /// The taps, and so the products, that each output sample takes at most: about 2 ms of input.
    static constexpr int longestFilter = 1024;
    /// The largest table of taps, of all phases together: 256 KiB.
    static constexpr int largestTable = 1 << 16;

    /// Gives none for rates whose table would be larger than `largestTable` or whose filter would be longer than
    /// `longestFilter`. Both rates must be above zero.
    static std::unique_ptr<PolyphaseConverter> create(int inputRate, int outputRate);

    /// Takes all of the input, and holds back what the filter needs ahead of the last output sample or what
    /// `outputCount` has no room for.
    void convert(const float *input, quint32 &inputCount, float *output, quint32 &outputCount) override;

    int taps() const { return m_taps; }
    int phases() const { return m_phases; }

private:
    /// What all converters between the same two rates share: the microphone and the system audio usually run at one
    /// rate, and their converters run one after the other, so the second finds the table in the cache.
    struct Table {
        Table(int step, int phases, int taps, double cutoff);

        /// The phases' rows in the order that successive output samples take them, so that the filter reads its table
        /// from one end to the other, as the processor's prefetching expects, rather than jumping about it.
        std::vector<float> rows;
        /// Input samples from the start of each row's output sample to the next one's.
        std::vector<quint16> advances;
    };

    PolyphaseConverter(std::shared_ptr<const Table> table, int phases, int taps);

    std::shared_ptr<const Table> m_table;
    int m_phases;               ///< Output samples per cycle of the phases.
    int m_taps;                 ///< Of each phase; a multiple of 8.
    std::vector<float> m_input; ///< The input that the next output sample's row starts at, and what follows it.
    int m_row = 0;
};
