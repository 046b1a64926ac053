#include "Platform/ASTC/ASTCTables.h"

#include "Platform/ASTC/ASTCKit.h"

namespace astc::detail
{
const QuantMethod kQuantMethods[kQuantLevels] = {
    {2, 0, 0, 1},  {3, 1, 0, 0},  {4, 0, 0, 2},  {5, 0, 1, 0},   {6, 1, 0, 1},   {8, 0, 0, 3},   {10, 0, 1, 1},
    {12, 1, 0, 2}, {16, 0, 0, 4}, {20, 0, 1, 2}, {24, 1, 0, 3},  {32, 0, 0, 5},  {40, 0, 1, 3},  {48, 1, 0, 4},
    {64, 0, 0, 6}, {80, 0, 1, 4}, {96, 1, 0, 5}, {128, 0, 0, 7}, {160, 0, 1, 5}, {192, 1, 0, 6}, {256, 0, 0, 8},
};

namespace
{
constexpr int kWeightQuantLevels = 12; // weights go up to 32 values
constexpr int kBlockModes = 2048;

bool s_QuantizationTablesBuilt = false;
bool s_BlockModesBuilt = false;
uint8_t s_ColourTable[kQuantLevels][256];
uint8_t s_WeightTable[kWeightQuantLevels][32];
BlockMode s_BlockModes[kBlockModes];

int Bit(int value, int bit)
{
    return (value >> bit) & 1;
}

// Bit replication of an n-bit value to `to` bits.
int Replicate(int value, int bits, int to)
{
    int result = 0;
    int filled = 0;
    while (filled < to)
    {
        result = (result << bits) | value;
        filled += bits;
    }
    return result >> (filled - to);
}

// The spread of a value's bits above its lowest one that each trit and quint level adds to the
// trit or quint's multiple, for endpoints (9 bits) and for weights (7 bits).
int ColourSpread(const QuantMethod& m, int v)
{
    const int b = Bit(v, 1), c = Bit(v, 2), d = Bit(v, 3), e = Bit(v, 4), f = Bit(v, 5);
    if (m.trits)
        switch (m.bits)
        {
        case 2:
            return b * 0x116;
        case 3:
            return c * 0x10A + b * 0x85;
        case 4:
            return d * 0x104 + c * 0x82 + b * 0x41;
        case 5:
            return e * 0x102 + d * 0x81 + c * 0x40 + b * 0x20;
        case 6:
            return f * 0x101 + e * 0x80 + d * 0x40 + c * 0x20 + b * 0x10;
        default:
            return 0;
        }
    switch (m.bits)
    {
    case 2:
        return b * 0x10C;
    case 3:
        return c * 0x105 + b * 0x82;
    case 4:
        return d * 0x102 + c * 0x81 + b * 0x40;
    case 5:
        return e * 0x101 + d * 0x80 + c * 0x40 + b * 0x20;
    default:
        return 0;
    }
}

int ColourMultiplier(const QuantMethod& m)
{
    static constexpr int kTrit[7] = {0, 204, 93, 44, 22, 11, 5};
    static constexpr int kQuint[6] = {0, 113, 54, 26, 13, 6};
    return m.trits ? kTrit[m.bits] : kQuint[m.bits];
}

int WeightSpread(const QuantMethod& m, int v)
{
    const int b = Bit(v, 1), c = Bit(v, 2);
    if (m.bits == 2)
        return m.trits ? b * 0x45 : b * 0x42;
    if (m.bits == 3)
        return c * 0x42 + b * 0x21;
    return 0;
}

int WeightMultiplier(const QuantMethod& m)
{
    static constexpr int kTrit[4] = {0, 50, 23, 11};
    static constexpr int kQuint[3] = {0, 28, 13};
    return m.trits ? kTrit[m.bits] : kQuint[m.bits];
}

int UnquantizeColourValue(const QuantMethod& m, int value)
{
    if (!m.trits && !m.quints)
        return Replicate(value, m.bits, 8);
    const int low = value & ((1 << m.bits) - 1);
    const int digit = value >> m.bits;
    const int a = (low & 1) ? 0x1FF : 0;
    int t = digit * ColourMultiplier(m) + ColourSpread(m, low);
    t ^= a;
    return (a & 0x80) | (t >> 2);
}

int UnquantizeWeightValue(const QuantMethod& m, int value)
{
    int t;
    if (!m.trits && !m.quints)
        t = Replicate(value, m.bits, 6);
    else if (m.bits == 0)
        t = m.trits ? (value == 0 ? 0 : value == 1 ? 32 : 63) : (value * 16 - (value >= 3 ? 1 : 0));
    else
    {
        const int low = value & ((1 << m.bits) - 1);
        const int a = (low & 1) ? 0x7F : 0;
        t = (value >> m.bits) * WeightMultiplier(m) + WeightSpread(m, low);
        t ^= a;
        t = (a & 0x20) | (t >> 2);
    }
    return t > 32 ? t + 1 : t;
}

BlockMode DecodeBlockMode(int mode)
{
    const BlockMode reserved{0, 0, false, 0};
    int a = (mode >> 5) & 3;
    int b = (mode >> 7) & 3;
    const bool highPrecision = Bit(mode, 9) != 0;
    bool dualPlane = Bit(mode, 10) != 0;
    int range, width, height;
    if ((mode & 3) != 0)
    {
        range = Bit(mode, 4) | (mode & 3) << 1;
        switch ((mode >> 2) & 3)
        {
        case 0:
            width = b + 4, height = a + 2;
            break;
        case 1:
            width = b + 8, height = a + 2;
            break;
        case 2:
            width = a + 2, height = b + 8;
            break;
        default:
            b = Bit(mode, 7);
            if (Bit(mode, 8))
                width = b + 2, height = a + 2;
            else
                width = a + 2, height = b + 6;
            break;
        }
    }
    else
    {
        range = Bit(mode, 4) | ((mode >> 2) & 3) << 1;
        if (range < 2)
            return reserved;
        switch ((mode >> 7) & 3)
        {
        case 0:
            width = 12, height = a + 2;
            break;
        case 1:
            width = a + 2, height = 12;
            break;
        case 2:
            // Here bits 9 and 10 are the grid height, not precision and dual plane.
            return {a + 6, ((mode >> 9) & 3) + 6, false, range - 2};
        default:
            if (Bit(mode, 6))
                return reserved; // constant-colour or reserved
            width = Bit(mode, 5) ? 10 : 6, height = Bit(mode, 5) ? 6 : 10;
            break;
        }
    }
    return {width, height, dualPlane, range - 2 + (highPrecision ? 6 : 0)};
}
} // namespace

int IntegerSequenceBits(int count, int quant)
{
    const QuantMethod& m = kQuantMethods[quant];
    return count * m.bits + (m.trits ? (count * 8 + 4) / 5 : 0) + (m.quints ? (count * 7 + 2) / 3 : 0);
}

uint32_t ReadBits(const uint8_t* bytes, int start, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
    {
        const int bit = start + i;
        if (bit >= 0 && bit < 128)
            value |= uint32_t((bytes[bit >> 3] >> (bit & 7)) & 1) << i;
    }
    return value;
}

void DecodeIntegerSequence(const uint8_t* bytes, int startBit, int bitLength, int quant, int count, uint8_t* out)
{
    const QuantMethod& m = kQuantMethods[quant];
    int at = startBit;
    const int end = startBit + bitLength;
    const auto read = [&](int bits)
    {
        uint32_t value = 0;
        for (int i = 0; i < bits; ++i, ++at)
            if (at < end)
                value |= ReadBits(bytes, at, 1) << i;
        return int(value);
    };
    if (!m.trits && !m.quints)
    {
        for (int i = 0; i < count; ++i)
            out[i] = uint8_t(read(m.bits));
        return;
    }
    if (m.trits)
    {
        static constexpr int kTritBits[5] = {2, 2, 1, 2, 1};
        for (int group = 0; group < count; group += 5)
        {
            int low[5], t = 0, shift = 0;
            for (int i = 0; i < 5; ++i)
            {
                low[i] = read(m.bits);
                t |= read(kTritBits[i]) << shift;
                shift += kTritBits[i];
            }
            int c, digits[5];
            if (((t >> 2) & 7) == 7)
            {
                c = ((t >> 5) & 7) << 2 | (t & 3);
                digits[4] = digits[3] = 2;
            }
            else
            {
                c = t & 0x1F;
                if (((t >> 5) & 3) == 3)
                    digits[4] = 2, digits[3] = Bit(t, 7);
                else
                    digits[4] = Bit(t, 7), digits[3] = (t >> 5) & 3;
            }
            if ((c & 3) == 3)
                digits[2] = 2, digits[1] = Bit(c, 4), digits[0] = Bit(c, 3) << 1 | (Bit(c, 2) & ~Bit(c, 3) & 1);
            else if (((c >> 2) & 3) == 3)
                digits[2] = 2, digits[1] = 2, digits[0] = c & 3;
            else
                digits[2] = Bit(c, 4), digits[1] = (c >> 2) & 3,
                digits[0] = Bit(c, 1) << 1 | (Bit(c, 0) & ~Bit(c, 1) & 1);
            for (int i = 0; i < 5 && group + i < count; ++i)
                out[group + i] = uint8_t(digits[i] << m.bits | low[i]);
        }
        return;
    }
    static constexpr int kQuintBits[3] = {3, 2, 2};
    for (int group = 0; group < count; group += 3)
    {
        int low[3], q = 0, shift = 0;
        for (int i = 0; i < 3; ++i)
        {
            low[i] = read(m.bits);
            q |= read(kQuintBits[i]) << shift;
            shift += kQuintBits[i];
        }
        int digits[3];
        if (((q >> 1) & 3) == 3 && ((q >> 5) & 3) == 0)
        {
            digits[2] = Bit(q, 0) << 2 | (Bit(q, 4) & ~Bit(q, 0) & 1) << 1 | (Bit(q, 3) & ~Bit(q, 0) & 1);
            digits[1] = digits[0] = 4;
        }
        else
        {
            int c;
            if (((q >> 1) & 3) == 3)
            {
                digits[2] = 4;
                c = ((q >> 3) & 3) << 3 | (~(q >> 5) & 3) << 1 | Bit(q, 0);
            }
            else
            {
                digits[2] = (q >> 5) & 3;
                c = q & 0x1F;
            }
            if ((c & 7) == 5)
                digits[1] = 4, digits[0] = (c >> 3) & 3;
            else
                digits[1] = (c >> 3) & 3, digits[0] = c & 7;
        }
        for (int i = 0; i < 3 && group + i < count; ++i)
            out[group + i] = uint8_t(digits[i] << m.bits | low[i]);
    }
}

bool TablesReady()
{
    return s_QuantizationTablesBuilt && s_BlockModesBuilt;
}

uint8_t UnquantizedColour(int quant, int value)
{
    return s_ColourTable[quant][value];
}

uint8_t UnquantizedWeight(int quant, int value)
{
    return s_WeightTable[quant][value];
}

const BlockMode& BlockModeOf(int modeBits)
{
    return s_BlockModes[modeBits & (kBlockModes - 1)];
}
} // namespace astc::detail

namespace astc
{
void BuildQuantizationTables()
{
    using namespace detail;
    for (int quant = 0; quant < kQuantLevels; ++quant)
        for (int value = 0; value < kQuantMethods[quant].range; ++value)
        {
            s_ColourTable[quant][value] = uint8_t(UnquantizeColourValue(kQuantMethods[quant], value));
            if (quant < kWeightQuantLevels)
                s_WeightTable[quant][value] = uint8_t(UnquantizeWeightValue(kQuantMethods[quant], value));
        }
    s_QuantizationTablesBuilt = true;
}

void BuildBlockModeTable()
{
    using namespace detail;
    for (int mode = 0; mode < kBlockModes; ++mode)
        s_BlockModes[mode] = DecodeBlockMode(mode);
    s_BlockModesBuilt = true;
}
} // namespace astc
