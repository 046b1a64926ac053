#pragma once
#include <cstdint>

// The kit's own tables and the integer sequence coding they describe; not for the kit's callers.
namespace astc::detail
{
constexpr int kQuantLevels = 21;

// Each level codes values 0 .. range - 1 as a trit or a quint (or neither) and some low bits.
struct QuantMethod
{
    int range;
    int trits;
    int quints;
    int bits;
};
extern const QuantMethod kQuantMethods[kQuantLevels];

// Bits taken by count values of a level.
int IntegerSequenceBits(int count, int quant);
// Reads count values of a level from bitLength bits at startBit; bits past that length read as 0.
void DecodeIntegerSequence(const uint8_t* bytes, int startBit, int bitLength, int quant, int count, uint8_t* out);

// A decoded 11-bit block mode of a 2D block; gridWidth 0 for a reserved or constant-colour mode.
struct BlockMode
{
    int gridWidth;
    int gridHeight;
    bool dualPlane;
    int weightQuant;
};

bool TablesReady();
uint8_t UnquantizedColour(int quant, int value);
uint8_t UnquantizedWeight(int quant, int value);
const BlockMode& BlockModeOf(int modeBits);

// Hands an internal error to the caller's handler, when one is set.
void ReportInternalError(const char* file, int line);

// Bit count bits from start of a block, bit 0 being the lowest bit of its first byte.
uint32_t ReadBits(const uint8_t* bytes, int start, int count);
} // namespace astc::detail
