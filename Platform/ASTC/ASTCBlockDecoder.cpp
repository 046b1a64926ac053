#include <algorithm>

#include "Platform/ASTC/ASTCKit.h"
#include "Platform/ASTC/ASTCTables.h"

namespace astc
{
namespace
{
using namespace detail;

constexpr uint8_t kErrorColour[4] = {0xFF, 0x00, 0xFF, 0xFF};

int Bit(uint32_t value, int bit)
{
    return int((value >> bit) & 1);
}

uint8_t ReverseByte(uint8_t b)
{
    b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

bool IsSupportedSize(BlockSize size)
{
    return size.x >= 4 && size.x <= kMaxBlockEdge && size.y >= 4 && size.y <= kMaxBlockEdge && size.z == 1;
}

void DecodeConstantBlock(const uint8_t* block, uint32_t modeBits, SymbolicBlock& out)
{
    // HDR constants have no LDR meaning.
    if (Bit(modeBits, 9))
        return;
    const uint32_t s0 = ReadBits(block, 12, 13), s1 = ReadBits(block, 25, 13);
    const uint32_t t0 = ReadBits(block, 38, 13), t1 = ReadBits(block, 51, 13);
    const bool everywhere = s0 == 0x1FFF && s1 == 0x1FFF && t0 == 0x1FFF && t1 == 0x1FFF;
    if (!everywhere && (s0 >= s1 || t0 >= t1))
        return;
    for (int c = 0; c < 4; ++c)
        out.constant[c] = uint16_t(ReadBits(block, 64 + 16 * c, 16));
    out.kind = SymbolicBlock::Kind::kConstant;
}

// Moves the top bit of the offset a into the base b and makes a a signed 6-bit offset.
void BitTransferSigned(int& a, int& b)
{
    b = (b >> 1) | (a & 0x80);
    a = (a >> 1) & 0x3F;
    if (a & 0x20)
        a -= 0x40;
}

void BlueContract(int e[4], int r, int g, int b, int a)
{
    e[0] = (r + b) >> 1;
    e[1] = (g + b) >> 1;
    e[2] = b;
    e[3] = a;
}

void Set(int e[4], int r, int g, int b, int a)
{
    e[0] = r, e[1] = g, e[2] = b, e[3] = a;
}

// The two LDR endpoints of a colour endpoint mode; false for the HDR modes.
bool DecodeEndpoints(int mode, const uint8_t* values, int e0[4], int e1[4])
{
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = values[i];
    switch (mode)
    {
    case 0:
        Set(e0, v[0], v[0], v[0], 0xFF);
        Set(e1, v[1], v[1], v[1], 0xFF);
        break;
    case 1:
    {
        const int l0 = (v[0] >> 2) | (v[1] & 0xC0);
        const int l1 = std::min(l0 + (v[1] & 0x3F), 0xFF);
        Set(e0, l0, l0, l0, 0xFF);
        Set(e1, l1, l1, l1, 0xFF);
        break;
    }
    case 4:
        Set(e0, v[0], v[0], v[0], v[2]);
        Set(e1, v[1], v[1], v[1], v[3]);
        break;
    case 5:
        BitTransferSigned(v[1], v[0]);
        BitTransferSigned(v[3], v[2]);
        Set(e0, v[0], v[0], v[0], v[2]);
        Set(e1, v[0] + v[1], v[0] + v[1], v[0] + v[1], v[2] + v[3]);
        break;
    case 6:
        Set(e0, (v[0] * v[3]) >> 8, (v[1] * v[3]) >> 8, (v[2] * v[3]) >> 8, 0xFF);
        Set(e1, v[0], v[1], v[2], 0xFF);
        break;
    case 8:
    case 12:
    {
        const int a0 = mode == 12 ? v[6] : 0xFF, a1 = mode == 12 ? v[7] : 0xFF;
        if (v[1] + v[3] + v[5] >= v[0] + v[2] + v[4])
        {
            Set(e0, v[0], v[2], v[4], a0);
            Set(e1, v[1], v[3], v[5], a1);
        }
        else
        {
            BlueContract(e0, v[1], v[3], v[5], a1);
            BlueContract(e1, v[0], v[2], v[4], a0);
        }
        break;
    }
    case 9:
    case 13:
    {
        BitTransferSigned(v[1], v[0]);
        BitTransferSigned(v[3], v[2]);
        BitTransferSigned(v[5], v[4]);
        int a0 = 0xFF, a1 = 0xFF;
        if (mode == 13)
        {
            BitTransferSigned(v[7], v[6]);
            a0 = v[6], a1 = v[6] + v[7];
        }
        if (v[1] + v[3] + v[5] >= 0)
        {
            Set(e0, v[0], v[2], v[4], a0);
            Set(e1, v[0] + v[1], v[2] + v[3], v[4] + v[5], a1);
        }
        else
        {
            BlueContract(e0, v[0] + v[1], v[2] + v[3], v[4] + v[5], a1);
            BlueContract(e1, v[0], v[2], v[4], a0);
        }
        break;
    }
    case 10:
        Set(e0, (v[0] * v[3]) >> 8, (v[1] * v[3]) >> 8, (v[2] * v[3]) >> 8, v[4]);
        Set(e1, v[0], v[1], v[2], v[5]);
        break;
    default:
        return false;
    }
    for (int c = 0; c < 4; ++c)
    {
        e0[c] = std::clamp(e0[c], 0, 0xFF);
        e1[c] = std::clamp(e1[c], 0, 0xFF);
    }
    return true;
}

uint32_t Hash52(uint32_t p)
{
    p ^= p >> 15;
    p -= p << 17;
    p += p << 7;
    p += p << 4;
    p ^= p >> 5;
    p += p << 16;
    p ^= p >> 7;
    p ^= p >> 3;
    p ^= p << 6;
    p ^= p >> 17;
    return p;
}

// The partition a texel of a block belongs to, from the block's partition index.
int SelectPartition(int seed, int x, int y, int z, int partitionCount, bool smallBlock)
{
    if (smallBlock)
        x <<= 1, y <<= 1, z <<= 1;
    seed += (partitionCount - 1) * 1024;
    const uint32_t rnum = Hash52(uint32_t(seed));
    uint8_t seeds[12];
    static constexpr int kShifts[8] = {0, 4, 8, 12, 16, 20, 24, 28};
    for (int i = 0; i < 8; ++i)
        seeds[i] = uint8_t((rnum >> kShifts[i]) & 0xF);
    seeds[8] = uint8_t((rnum >> 18) & 0xF);
    seeds[9] = uint8_t((rnum >> 22) & 0xF);
    seeds[10] = uint8_t((rnum >> 26) & 0xF);
    seeds[11] = uint8_t(((rnum >> 30) | (rnum << 2)) & 0xF);
    for (uint8_t& s : seeds)
        s = uint8_t(s * s);
    int sh1, sh2;
    if (seed & 1)
    {
        sh1 = (seed & 2) ? 4 : 5;
        sh2 = partitionCount == 3 ? 6 : 5;
    }
    else
    {
        sh1 = partitionCount == 3 ? 6 : 5;
        sh2 = (seed & 2) ? 4 : 5;
    }
    const int sh3 = (seed & 0x10) ? sh1 : sh2;
    for (int i = 0; i < 8; ++i)
        seeds[i] = uint8_t(seeds[i] >> ((i & 1) ? sh2 : sh1));
    for (int i = 8; i < 12; ++i)
        seeds[i] = uint8_t(seeds[i] >> sh3);
    int a = int(seeds[0] * x + seeds[1] * y + seeds[10] * z + (rnum >> 14)) & 0x3F;
    int b = int(seeds[2] * x + seeds[3] * y + seeds[11] * z + (rnum >> 10)) & 0x3F;
    int c = int(seeds[4] * x + seeds[5] * y + seeds[8] * z + (rnum >> 6)) & 0x3F;
    int d = int(seeds[6] * x + seeds[7] * y + seeds[9] * z + (rnum >> 2)) & 0x3F;
    if (partitionCount < 4)
        d = 0;
    if (partitionCount < 3)
        c = 0;
    if (a >= b && a >= c && a >= d)
        return 0;
    if (b >= c && b >= d)
        return 1;
    return c >= d ? 2 : 3;
}

// The weight of texel (s, t) of a plane, interpolated bilinearly from the weight grid.
int InfillWeight(const SymbolicBlock& block, BlockSize size, int plane, int s, int t)
{
    const int ds = (1024 + size.x / 2) / (size.x - 1);
    const int dt = (1024 + size.y / 2) / (size.y - 1);
    const int gs = (ds * s * (block.gridWidth - 1) + 32) >> 6;
    const int gt = (dt * t * (block.gridHeight - 1) + 32) >> 6;
    const int js = gs >> 4, fs = gs & 0xF, jt = gt >> 4, ft = gt & 0xF;
    const int w11 = (fs * ft + 8) >> 4;
    const int w10 = ft - w11;
    const int w01 = fs - w11;
    const int w00 = 16 - fs - ft + w11;
    const auto at = [&](int x, int y)
    {
        x = std::min(x, block.gridWidth - 1);
        y = std::min(y, block.gridHeight - 1);
        return int(block.weights[plane][y * block.gridWidth + x]);
    };
    return (at(js, jt) * w00 + at(js + 1, jt) * w01 + at(js, jt + 1) * w10 + at(js + 1, jt + 1) * w11 + 8) >> 4;
}

void Fill(ImageBlock& out, const uint8_t colour[4])
{
    for (int i = 0; i < out.width * out.height; ++i)
        std::copy_n(colour, 4, out.texels[i]);
}
} // namespace

void PhysicalToSymbolic(BlockSize size, const uint8_t block[16], SymbolicBlock& out)
{
    out = SymbolicBlock();
    if (!TablesReady() || !IsSupportedSize(size))
    {
        ReportInternalError(__FILE__, __LINE__);
        return;
    }
    const uint32_t modeBits = ReadBits(block, 0, 11);
    if ((modeBits & 0x1FF) == 0x1FC)
    {
        DecodeConstantBlock(block, modeBits, out);
        return;
    }
    const BlockMode& mode = BlockModeOf(int(modeBits));
    if (mode.gridWidth == 0 || mode.gridWidth > size.x || mode.gridHeight > size.y)
        return;
    const int planes = mode.dualPlane ? 2 : 1;
    const int weightCount = mode.gridWidth * mode.gridHeight * planes;
    if (weightCount > kMaxWeights)
        return;
    const int weightBits = IntegerSequenceBits(weightCount, mode.weightQuant);
    if (weightBits < 24 || weightBits > 96)
        return;
    const int partitions = int(ReadBits(block, 11, 2)) + 1;
    if (partitions == 4 && mode.dualPlane)
        return;

    int colourStart = 17;
    int extraBits = 0;
    int modes[kMaxPartitions] = {};
    if (partitions == 1)
        modes[0] = int(ReadBits(block, 13, 4));
    else
    {
        out.partitionIndex = int(ReadBits(block, 13, 10));
        colourStart = 29;
        const uint32_t field = ReadBits(block, 23, 6);
        if ((field & 3) == 0)
            std::fill_n(modes, partitions, int(field >> 2));
        else
        {
            // The class bits and mode bits of every partition, the first four beside the selector and
            // the rest just below the weights.
            extraBits = 3 * partitions - 4;
            const uint32_t encoded = (field >> 2) | ReadBits(block, 128 - weightBits - extraBits, extraBits) << 4;
            const int base = int(field & 3) - 1;
            for (int i = 0; i < partitions; ++i)
                modes[i] = (base + Bit(encoded, i)) << 2 | int((encoded >> (partitions + 2 * i)) & 3);
        }
    }
    const int colourEnd = 128 - weightBits - extraBits - (mode.dualPlane ? 2 : 0);
    int valueCount = 0;
    for (int i = 0; i < partitions; ++i)
        valueCount += ((modes[i] >> 2) + 1) * 2;
    if (valueCount > 18 || colourEnd <= colourStart)
        return;
    int colourQuant = kQuantLevels - 1;
    while (colourQuant >= 0 && IntegerSequenceBits(valueCount, colourQuant) > colourEnd - colourStart)
        --colourQuant;
    // Endpoints need at least six levels.
    if (colourQuant < 4)
        return;

    uint8_t values[18];
    // The sequence is exactly as long as its values need: a short last group reads zeros past it, not
    // the unused bits before the weights.
    DecodeIntegerSequence(block, colourStart, IntegerSequenceBits(valueCount, colourQuant), colourQuant, valueCount,
                          values);
    for (int i = 0, next = 0; i < partitions; ++i)
    {
        out.colourEndpointModes[i] = modes[i];
        for (int v = 0; v < ((modes[i] >> 2) + 1) * 2; ++v)
            out.colourValues[i][v] = UnquantizedColour(colourQuant, values[next++]);
    }

    // Weights are stored from the top bit of the block down.
    uint8_t reversed[16];
    for (int i = 0; i < 16; ++i)
        reversed[15 - i] = ReverseByte(block[i]);
    uint8_t weights[kMaxWeights];
    DecodeIntegerSequence(reversed, 0, weightBits, mode.weightQuant, weightCount, weights);
    for (int i = 0; i < mode.gridWidth * mode.gridHeight; ++i)
        for (int plane = 0; plane < planes; ++plane)
            out.weights[plane][i] = UnquantizedWeight(mode.weightQuant, weights[i * planes + plane]);

    out.partitionCount = partitions;
    out.dualPlane = mode.dualPlane;
    out.secondPlaneComponent = mode.dualPlane ? int(ReadBits(block, colourEnd, 2)) : 0;
    out.gridWidth = mode.gridWidth;
    out.gridHeight = mode.gridHeight;
    out.kind = SymbolicBlock::Kind::kNormal;
}

void DecompressSymbolicBlock(DecodeMode mode, BlockSize size, int, int, int, const SymbolicBlock& block,
                             ImageBlock& out)
{
    if (!IsSupportedSize(size) || mode != DecodeMode::kLDR)
    {
        ReportInternalError(__FILE__, __LINE__);
        out.width = out.height = 0;
        return;
    }
    out.width = size.x;
    out.height = size.y;
    if (block.kind == SymbolicBlock::Kind::kError)
        return Fill(out, kErrorColour);
    if (block.kind == SymbolicBlock::Kind::kConstant)
    {
        const uint8_t colour[4] = {uint8_t(block.constant[0] >> 8), uint8_t(block.constant[1] >> 8),
                                   uint8_t(block.constant[2] >> 8), uint8_t(block.constant[3] >> 8)};
        return Fill(out, colour);
    }
    int endpoints[kMaxPartitions][2][4];
    for (int i = 0; i < block.partitionCount; ++i)
        if (!DecodeEndpoints(block.colourEndpointModes[i], block.colourValues[i], endpoints[i][0], endpoints[i][1]))
            return Fill(out, kErrorColour);
    const bool smallBlock = size.x * size.y < 31;
    for (int t = 0; t < size.y; ++t)
        for (int s = 0; s < size.x; ++s)
        {
            const int partition = block.partitionCount > 1
                                      ? SelectPartition(block.partitionIndex, s, t, 0, block.partitionCount, smallBlock)
                                      : 0;
            const int w0 = InfillWeight(block, size, 0, s, t);
            const int w1 = block.dualPlane ? InfillWeight(block, size, 1, s, t) : w0;
            uint8_t* texel = out.texels[t * size.x + s];
            for (int c = 0; c < 4; ++c)
            {
                const int w = block.dualPlane && c == block.secondPlaneComponent ? w1 : w0;
                // Endpoints widen to 16 bits; the texel keeps the top 8 of the blend.
                const int e0 = endpoints[partition][0][c] * 257, e1 = endpoints[partition][1][c] * 257;
                texel[c] = uint8_t(((e0 * (64 - w) + e1 * w + 32) >> 6) >> 8);
            }
        }
}
} // namespace astc
