#include "Runtime/Image/PVRTCDecoder.h"

#include <algorithm>
#include <vector>

namespace
{
// A colour of a block: red, green, blue in 5 bits and alpha in 4.
struct PVRTCColour
{
    int r, g, b, a;
};

// The two colours and the modulation of one block, unpacked once per call.
struct BlockInfo
{
    PVRTCColour low;  // from the lower 16 bits of the colour word
    PVRTCColour high; // from the upper 16 bits
    uint32_t modulation;
    bool modeFlag; // punch-through at 4 bits per pixel, interpolated modulation at 2
};

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The upper colour: opaque 5-5-5, or translucent 3-4-4-4.
PVRTCColour HighColour(uint32_t word)
{
    if (word & 0x80000000u)
        return {int(word >> 26) & 31, int(word >> 21) & 31, int(word >> 16) & 31, 15};
    const auto widen = [](int v) { return (v << 1) | (v >> 3); };
    return {widen(int(word >> 24) & 15), widen(int(word >> 20) & 15), widen(int(word >> 16) & 15),
            (int(word >> 28) & 7) << 1};
}

// The lower colour has one bit of blue less: bit 0 of the word is the block's mode flag.
PVRTCColour LowColour(uint32_t word)
{
    if (word & 0x8000u)
    {
        const int blue = int(word >> 1) & 15;
        return {int(word >> 10) & 31, int(word >> 5) & 31, (blue << 1) | (blue >> 3), 15};
    }
    const auto widen = [](int v) { return (v << 1) | (v >> 3); };
    const int blue = int(word >> 1) & 7;
    return {widen(int(word >> 8) & 15), widen(int(word >> 4) & 15), widen((blue << 1) | (blue >> 2)),
            (int(word >> 12) & 7) << 1};
}

// Morton order of the block grid: the bits both sides have are interleaved (y in the lower bit of
// each pair), the longer side's remaining bits follow above them.
size_t TwiddledIndex(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY)
{
    int shared = 0;
    while ((1u << shared) < std::min(blocksX, blocksY))
        ++shared;
    size_t index = 0;
    for (int bit = 0; bit < shared; ++bit)
        index |= size_t((y >> bit) & 1) << (2 * bit) | size_t((x >> bit) & 1) << (2 * bit + 1);
    return index | size_t((blocksX > blocksY ? x : y) >> shared) << (2 * shared);
}

int Wrap(int value, int size)
{
    const int r = value % size;
    return r < 0 ? r + size : r;
}

class PVRTCImage
{
public:
    PVRTCImage(int width, int height, bool twoBits)
        : m_TwoBits(twoBits), m_BlockWidth(twoBits ? 8 : 4), m_BlocksX(std::max(2, width / m_BlockWidth)),
          m_BlocksY(std::max(2, height / kBlockHeight))
    {
    }

    bool Load(const uint8_t* source, size_t sourceSize)
    {
        const size_t last = TwiddledIndex(m_BlocksX - 1, m_BlocksY - 1, m_BlocksX, m_BlocksY);
        if (sourceSize / 8 <= last)
            return false;
        m_Blocks.resize(size_t(m_BlocksX) * m_BlocksY);
        for (int y = 0; y < m_BlocksY; ++y)
            for (int x = 0; x < m_BlocksX; ++x)
            {
                const uint8_t* bytes = source + TwiddledIndex(x, y, m_BlocksX, m_BlocksY) * 8;
                const uint32_t colours = ReadLittleEndian32(bytes + 4);
                m_Blocks[size_t(y) * m_BlocksX + x] = {LowColour(colours), HighColour(colours),
                                                       ReadLittleEndian32(bytes), (colours & 1) != 0};
            }
        if (m_TwoBits)
            BuildTwoBitWeights();
        return true;
    }

    void DecodePixel(int x, int y, uint8_t* out) const
    {
        const int bx = Wrap(x / m_BlockWidth, m_BlocksX);
        const int by = Wrap(y / kBlockHeight, m_BlocksY);
        const BlockInfo& own = m_Blocks[size_t(by) * m_BlocksX + bx];
        int weight;
        bool transparent = false;
        if (m_TwoBits)
            weight = m_Weights[WeightIndex(x, y)];
        else
        {
            const int value = int(own.modulation >> (2 * ((y % 4) * 4 + x % 4))) & 3;
            static constexpr int kNormal[4] = {0, 3, 5, 8};
            static constexpr int kPunchThrough[4] = {0, 4, 4, 8};
            weight = own.modeFlag ? kPunchThrough[value] : kNormal[value];
            transparent = own.modeFlag && value == 2;
        }
        int low[4], high[4];
        Interpolate(x, y, low, high);
        // Modulation 0 is the lower colour (the published format's colour A) alone, full weight the upper.
        for (int c = 0; c < 4; ++c)
            out[c] = uint8_t((low[c] * (8 - weight) + high[c] * weight) >> 3);
        if (transparent)
            out[3] = 0;
    }

private:
    static constexpr int kBlockHeight = 4;

    // The two colours at a pixel, interpolated bilinearly between the centres of the four blocks
    // around it and widened to 8 bits.
    void Interpolate(int x, int y, int low[4], int high[4]) const
    {
        const int px = x - m_BlockWidth / 2;
        const int py = y - kBlockHeight / 2;
        const int bx = px >= 0 ? px / m_BlockWidth : -((-px + m_BlockWidth - 1) / m_BlockWidth);
        const int by = py >= 0 ? py / kBlockHeight : -((-py + kBlockHeight - 1) / kBlockHeight);
        const int fx = px - bx * m_BlockWidth;
        const int fy = py - by * kBlockHeight;
        const BlockInfo* corners[4] = {&At(bx, by), &At(bx + 1, by), &At(bx, by + 1), &At(bx + 1, by + 1)};
        const int weights[4] = {(m_BlockWidth - fx) * (kBlockHeight - fy), fx * (kBlockHeight - fy),
                                (m_BlockWidth - fx) * fy, fx * fy};
        int sumLow[4] = {}, sumHigh[4] = {};
        for (int i = 0; i < 4; ++i)
        {
            const PVRTCColour& l = corners[i]->low;
            const PVRTCColour& h = corners[i]->high;
            sumLow[0] += l.r * weights[i], sumLow[1] += l.g * weights[i], sumLow[2] += l.b * weights[i];
            sumLow[3] += l.a * weights[i];
            sumHigh[0] += h.r * weights[i], sumHigh[1] += h.g * weights[i], sumHigh[2] += h.b * weights[i];
            sumHigh[3] += h.a * weights[i];
        }
        // The sums carry 4 (4 bits per pixel) or 5 fractional bits; widening by bit replication keeps
        // them: a 5-bit v becomes (v << 3) | (v >> 2), a 4-bit one (v << 4) | v.
        const int fraction = m_TwoBits ? 5 : 4;
        for (int c = 0; c < 3; ++c)
        {
            low[c] = (sumLow[c] >> (fraction - 3)) + (sumLow[c] >> (fraction + 2));
            high[c] = (sumHigh[c] >> (fraction - 3)) + (sumHigh[c] >> (fraction + 2));
        }
        low[3] = (sumLow[3] >> (fraction - 4)) + (sumLow[3] >> fraction);
        high[3] = (sumHigh[3] >> (fraction - 4)) + (sumHigh[3] >> fraction);
    }

    const BlockInfo& At(int bx, int by) const
    {
        return m_Blocks[size_t(Wrap(by, m_BlocksY)) * m_BlocksX + Wrap(bx, m_BlocksX)];
    }

    size_t WeightIndex(int x, int y) const
    {
        const int fullWidth = m_BlocksX * m_BlockWidth;
        return size_t(Wrap(y, m_BlocksY * kBlockHeight)) * fullWidth + Wrap(x, fullWidth);
    }

    // At 2 bits per pixel a block either stores one bit per pixel (weight 0 or 8), or, with its mode
    // flag, 2-bit values for half its pixels in a checkerboard; the others take the average of their
    // neighbours, which may lie in the next blocks: all four, or only the horizontal or the vertical
    // pair when the first stored value says so.
    void BuildTwoBitWeights()
    {
        static constexpr int kValues[4] = {0, 3, 5, 8};
        enum Fill : uint8_t
        {
            kStored,
            kAllNeighbours,
            kHorizontal,
            kVertical
        };
        const int fullWidth = m_BlocksX * m_BlockWidth;
        const int fullHeight = m_BlocksY * kBlockHeight;
        m_Weights.assign(size_t(fullWidth) * fullHeight, 0);
        std::vector<uint8_t> fill(m_Weights.size(), kStored);
        for (int by = 0; by < m_BlocksY; ++by)
            for (int bx = 0; bx < m_BlocksX; ++bx)
            {
                const BlockInfo& block = m_Blocks[size_t(by) * m_BlocksX + bx];
                uint32_t bits = block.modulation;
                if (!block.modeFlag)
                {
                    for (int i = 0; i < 32; ++i)
                        m_Weights[WeightIndex(bx * 8 + i % 8, by * 4 + i / 8)] = ((bits >> i) & 1) ? 8 : 0;
                    continue;
                }
                Fill mode = kAllNeighbours;
                if (bits & 1)
                {
                    mode = (bits & (1u << 20)) ? kVertical : kHorizontal;
                    bits = (bits & (1u << 21)) ? bits | (1u << 20) : bits & ~(1u << 20);
                }
                bits = (bits & 2) ? bits | 1 : bits & ~1u;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 8; ++x)
                    {
                        const size_t at = WeightIndex(bx * 8 + x, by * 4 + y);
                        if (((x ^ y) & 1) == 0)
                        {
                            m_Weights[at] = int8_t(kValues[bits & 3]);
                            bits >>= 2;
                        }
                        else
                            fill[at] = mode;
                    }
            }
        // Filled pixels only have stored neighbours: the checkerboard and the direct blocks.
        for (int y = 0; y < fullHeight; ++y)
            for (int x = 0; x < fullWidth; ++x)
            {
                const size_t at = WeightIndex(x, y);
                const int left = m_Weights[WeightIndex(x - 1, y)], right = m_Weights[WeightIndex(x + 1, y)];
                const int up = m_Weights[WeightIndex(x, y - 1)], down = m_Weights[WeightIndex(x, y + 1)];
                if (fill[at] == kAllNeighbours)
                    m_Weights[at] = int8_t((left + right + up + down + 2) / 4);
                else if (fill[at] == kHorizontal)
                    m_Weights[at] = int8_t((left + right + 1) / 2);
                else if (fill[at] == kVertical)
                    m_Weights[at] = int8_t((up + down + 1) / 2);
            }
    }

    bool m_TwoBits;
    int m_BlockWidth;
    int m_BlocksX;
    int m_BlocksY;
    std::vector<BlockInfo> m_Blocks;
    std::vector<int8_t> m_Weights;
};
} // namespace

bool DecodePVRTC(const uint8_t* source, size_t sourceSize, int32_t width, int32_t height, bool twoBitsPerPixel,
                 uint8_t* destination, int32_t destinationRowPixels, int32_t destinationRows)
{
    if (!source || !destination || width <= 0 || height <= 0 || destinationRowPixels <= 0 || destinationRows <= 0)
        return false;
    PVRTCImage image(width, height, twoBitsPerPixel);
    if (!image.Load(source, sourceSize))
        return false;
    const int32_t columns = std::min(width, destinationRowPixels);
    const int32_t rows = std::min(height, destinationRows);
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < columns; ++x)
            image.DecodePixel(x, y, destination + (int64_t(y) * destinationRowPixels + x) * 4);
    return true;
}
