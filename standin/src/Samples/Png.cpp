/*
 * Draws a bar chart and encodes it as a PNG without a compressor. `barChartPng` asks `colourAt`
 * for each pixel's palette index, `stored` wraps the rows as a zlib stream, and `chunk` frames
 * each part with its length and checksum.
 */
#include "Samples/Png.h"

#include "Samples/Bytes.h"

#include <boost/crc.hpp>

namespace standin {
namespace {

using namespace std::string_literals;

constexpr std::size_t width = 640, height = 400, margin = 40, gridSpacing = 64;

// The values are indices into `palette`, so both must keep the same order.
enum Colour : char { paper, grid, bar, lastBar };
constexpr std::string_view palette = "\xFA\xFA\xF7"
                                     "\xDD\xDD\xD6"
                                     "\x9D\xB4\xD6"
                                     "\x2F\x6F\x5E";

Colour colourAt(std::size_t x, std::size_t y, const std::vector<double> &values)
{
    // This check comes first because the subtractions below are unsigned and would wrap around in
    // the margin.
    if (x < margin || x >= width - margin || y < margin || y > height - margin)
        return paper;
    // Rounded up, so that the last pixel still falls to the last bar: three values give 187, and
    // 559 / 187 is 2, where 186 would give 3. `values` must not be empty, as its size is the
    // divisor.
    const std::size_t slot = (width - 2 * margin + values.size() - 1) / values.size();
    const std::size_t index = (x - margin) / slot, across = (x - margin) % slot, above = height - margin - y;
    const bool inBar = across > slot / 6 && across < slot * 5 / 6
        && static_cast<double>(above) < values[index] * (height - 2 * margin);
    if (inBar)
        return index + 1 == values.size() ? lastBar : bar;
    return above % gridSpacing == 0 ? grid : paper;
}

/// A zlib stream of stored blocks, which needs no compressor.
std::string stored(std::string_view data)
{
    constexpr std::size_t largestBlock = 0xFFFF;
    constexpr std::uint32_t adlerModulus = 65521;
    std::uint32_t low = 1, high = 0;
    for (const char byte : data) {
        low = (low + static_cast<unsigned char>(byte)) % adlerModulus;
        high = (high + low) % adlerModulus;
    }

    std::string stream = "\x78\x01";
    while (!data.empty()) {
        const std::string_view block = data.substr(0, largestBlock);
        data.remove_prefix(block.size());
        // The flag marks the last block, so `data` has to be shortened before it is written. The
        // chart's 256400 bytes take four blocks.
        stream += static_cast<char>(data.empty());
        // The length is followed by its complement, of which `littleEndian` keeps the low two
        // bytes.
        stream += littleEndian(block.size(), 2) + littleEndian(~block.size(), 2);
        stream += block;
    }
    return stream + bigEndian(high << 16 | low);
}

std::string chunk(std::string_view type, std::string_view data)
{
    const std::string covered = std::string(type).append(data);
    boost::crc_32_type checksum;
    checksum.process_bytes(covered.data(), covered.size());
    // The checksum covers type and data, the length only the data.
    return bigEndian(data.size()) + covered + bigEndian(checksum.checksum());
}

} // namespace

std::string barChartPng(const std::vector<double> &values)
{
    std::string rows;
    for (std::size_t y = 0; y < height; ++y) {
        rows += '\0'; // no filter
        for (std::size_t x = 0; x < width; ++x)
            rows += static_cast<char>(colourAt(x, y, values));
    }
    // The suffix makes this a `std::string` of all five bytes; a plain literal would end at its
    // first zero.
    const std::string eightBitPalette = "\x08\x03\0\0\0"s;
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", bigEndian(width) + bigEndian(height) + eightBitPalette)
        + chunk("PLTE", palette) + chunk("IDAT", stored(rows)) + chunk("IEND", {});
}

} // namespace standin
