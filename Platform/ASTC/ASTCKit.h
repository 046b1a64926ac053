#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// A decoder of ASTC blocks in the shape an outside decoding kit has: tables set up once per process,
// an image the caller allocates, each 16-byte block turned into a symbolic block and that decompressed
// into a block of texels written into the image. Only the LDR profile of 2D blocks is decoded; HDR
// endpoints, HDR constant blocks and malformed blocks decode to the error colour (magenta).
namespace astc
{
constexpr int kMaxBlockEdge = 12;
constexpr int kMaxBlockTexels = kMaxBlockEdge * kMaxBlockEdge;
constexpr int kMaxWeights = 64;
constexpr int kMaxPartitions = 4;

struct BlockSize
{
    int x;
    int y;
    int z;
};

enum class DecodeMode : int
{
    kLDR = 1,
};

// The channel each output channel takes (0 red, 1 green, 2 blue, 3 alpha).
struct Swizzle
{
    uint8_t r, g, b, a;
};

// A block with its fields unpacked and its values unquantized.
struct SymbolicBlock
{
    enum class Kind
    {
        kError,
        kConstant,
        kNormal,
    };
    Kind kind = Kind::kError;
    uint16_t constant[4] = {}; // constant blocks: 16-bit unorm RGBA
    int partitionCount = 0;
    int partitionIndex = 0;
    int colourEndpointModes[kMaxPartitions] = {};
    uint8_t colourValues[kMaxPartitions][8] = {}; // unquantized to 0..255
    bool dualPlane = false;
    int secondPlaneComponent = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    uint8_t weights[2][kMaxWeights] = {}; // unquantized to 0..64, per plane, on the weight grid
};

// Texels of one block, row by row, 8-bit RGBA.
struct ImageBlock
{
    int width = 0;
    int height = 0;
    uint8_t texels[kMaxBlockTexels][4] = {};
};

// An image of 8-bit RGBA texels, rows of width texels.
struct Image
{
    int width = 0;
    int height = 0;
    int depth = 0;
    std::vector<uint8_t> data;
};

// Called with the source file and line of an internal error (a call the kit cannot serve); decoding
// goes on after it returns.
using InternalErrorHandler = void (*)(const char* file, int line);
void SetInternalErrorHandler(InternalErrorHandler handler);

// The two table set-ups; both must have run before blocks are converted. Not thread-safe: callers run
// them once.
void BuildQuantizationTables();
void BuildBlockModeTable();

// An image of 8-bit channels; null for another bitness, an empty or too large size, or padding.
std::unique_ptr<Image> AllocateImage(int bitness, int width, int height, int depth, int padding);
// Clears every texel to transparent black.
void InitializeImage(Image& image);

void PhysicalToSymbolic(BlockSize size, const uint8_t block[16], SymbolicBlock& out);
void DecompressSymbolicBlock(DecodeMode mode, BlockSize size, int x, int y, int z, const SymbolicBlock& block,
                             ImageBlock& out);
// Writes the block's texels at (x, y, z) of the image, those beyond its edges left out.
void WriteImageBlock(Image& image, const ImageBlock& block, BlockSize size, int x, int y, int z, Swizzle swizzle);
} // namespace astc
