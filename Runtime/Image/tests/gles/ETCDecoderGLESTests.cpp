#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Image/ETCDecoder.h"

// Mesa (llvmpipe) decodes ETC2 and EAC in software when it samples them: its decode of the same blocks,
// uploaded compressed through the device and drawn texel for pixel, is the reference for ours.
namespace
{
using Bytes = std::vector<uint8_t>;
using Decoder = void (*)(uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t);

constexpr int kTargetWidth = 80;
constexpr int kTargetHeight = 120;
const uint32_t kPositionChannel = 1u << kVertexChannelPosition;

// Each fragment samples the texel under it, nearest.
const char* const kTexelSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out highp vec4 fragment;
void main() { fragment = texture(_MainTex, gl_FragCoord.xy / vec2(textureSize(_MainTex, 0))); }
#endif
)";

struct Format
{
    const char* name;
    TextureFormat format;
    Decoder decode;
    int blockBytes;
};
const Format kETC1 = {"ETC1", kTexFormatETCRGB4, DecodeETC2RGB, 8};
const Format kETC2 = {"ETC2 RGB", kTexFormatETC2RGB, DecodeETC2RGB, 8};
const Format kPunchThrough = {"ETC2 punch-through", kTexFormatETC2RGBA1, DecodeETC2RGBA1, 8};
const Format kEAC = {"ETC2 with EAC alpha", kTexFormatETC2RGBA8, DecodeETC2RGBA8, 16};

enum class ColourMode
{
    kIndividual,
    kDifferential,
    kT,
    kH,
    kPlanar
};

// The mode the standard gives a colour block; punch-through blocks have no individual mode.
ColourMode ModeOf(const uint8_t* block, bool punchThrough)
{
    if (!punchThrough && (block[3] & 2) == 0)
        return ColourMode::kIndividual;
    const auto inRange = [](int base, int delta)
    {
        const int sum = base + (delta >= 4 ? delta - 8 : delta);
        return sum >= 0 && sum <= 31;
    };
    if (!inRange(block[0] >> 3, block[0] & 7))
        return ColourMode::kT;
    if (!inRange(block[1] >> 3, block[1] & 7))
        return ColourMode::kH;
    if (!inRange(block[2] >> 3, block[2] & 7))
        return ColourMode::kPlanar;
    return ColourMode::kDifferential;
}

class ETCDecoderGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = glestest::DrawIntoMainTarget();
        program = std::make_unique<glestest::Program>(kTexelSource, "Test/Texels");
        ASSERT_NE(program->program, nullptr);
    }
    void TearDown() override
    {
        program.reset();
        EXPECT_TRUE(device->GL().CheckGLError("ETC decoding", __FILE__, __LINE__));
        device->ResetCachedState();
    }

    // Mesa's decode: the level uploaded as it is, each texel drawn to one pixel and read back.
    Bytes DecodeOnMesa(const Format& format, const Bytes& blocks, int width, int height)
    {
        // A device without the format would decode it with our own decoder, which proves nothing.
        EXPECT_TRUE(GraphicsCapsInstance()->supportsTextureFormat[format.format]) << format.name;
        const TextureID texture = device->AllocateTextureId();
        TextureUpload2DDesc upload;
        upload.data = blocks.data();
        upload.dataSize = int64_t(blocks.size());
        upload.width = width;
        upload.height = height;
        upload.format = format.format;
        device->UploadTexture2D(texture, upload);
        device->SetTextureSamplingParams(texture, TextureSamplingDesc{});
        const float black[4] = {0, 0, 0, 0};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        program->Apply(texture);
        device->ImmediateBegin(kPrimitiveTriangles, &kPositionChannel);
        const float w = float(width), h = float(height);
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{0.0f, h}, std::pair{w, h}, std::pair{0.0f, 0.0f},
                                   std::pair{w, h}, std::pair{w, 0.0f}})
            device->ImmediateVertex(x, y, 0.0f);
        device->ImmediateEnd();
        const Bytes target = glestest::ReadBackMainTarget(*device);
        device->DeleteTexture(texture);
        Bytes pixels(size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[size_t(y) * width * 4], &target[size_t(y) * kTargetWidth * 4], size_t(width) * 4);
        return pixels;
    }

    static Bytes DecodeOurs(const Format& format, const Bytes& blocks, int width, int height)
    {
        Bytes pixels(size_t(width) * height * 4, 0xCD);
        format.decode(pixels.data(), blocks.data(), width, height, width, height);
        return pixels;
    }

    void ExpectEqualToMesa(const Format& format, const Bytes& blocks, int width, int height)
    {
        const Bytes ours = DecodeOurs(format, blocks, width, height);
        const Bytes mesa = DecodeOnMesa(format, blocks, width, height);
        ASSERT_EQ(ours.size(), mesa.size());
        int reported = 0;
        for (size_t i = 0; i < ours.size() && reported < 8; i += 4)
            if (std::memcmp(&ours[i], &mesa[i], 4) != 0)
            {
                const int pixel = int(i / 4), x = pixel % width, y = pixel / width;
                const size_t block = size_t((y / 4) * ((width + 3) / 4) + x / 4) * format.blockBytes;
                ADD_FAILURE() << format.name << " pixel " << x << "," << y << ": ours " << int(ours[i]) << ","
                              << int(ours[i + 1]) << "," << int(ours[i + 2]) << "," << int(ours[i + 3]) << " Mesa "
                              << int(mesa[i]) << "," << int(mesa[i + 1]) << "," << int(mesa[i + 2]) << ","
                              << int(mesa[i + 3]) << ", block at byte " << block;
                ++reported;
            }
    }

    GfxDeviceGLES* device = nullptr;
    std::unique_ptr<glestest::Program> program;
};

// One block of each colour mode, then the same with each opaque flag cleared for punch-through.
const Bytes kHandPicked = {
    0x84, 0x84, 0x84, 0x1C, 0x10, 0x22, 0x11, 0x30, // individual, tables 0 and 7
    0xA7, 0x53, 0x00, 0x2B, 0x5A, 0xC3, 0x0F, 0x96, // differential, flipped
    0x07, 0xA5, 0x88, 0x8B, 0x11, 0x00, 0x10, 0x10, // T (red overflows)
    0x22, 0x04, 0xC4, 0x46, 0x11, 0x00, 0x10, 0x10, // H (green overflows)
    0x01, 0x7E, 0x04, 0x7F, 0x00, 0x07, 0xE0, 0x00, // planar (blue overflows), clamping both ways
    0xFB, 0xFB, 0xFB, 0xFE, 0xFF, 0xFF, 0x00, 0x00, // differential, +183 clamps at 255
    0x07, 0xA5, 0x88, 0x89, 0xFF, 0xFF, 0x00, 0x00, // T, every index 2
    0xA7, 0x53, 0x00, 0x29, 0xFF, 0xFF, 0x00, 0x00, // differential, every index 2
};

Bytes RandomBlocks(size_t count, int blockBytes, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes blocks(count * size_t(blockBytes));
    for (uint8_t& byte : blocks)
        byte = uint8_t(random());
    return blocks;
}

// ETC1 knows only the individual and the differential mode without overflow: blocks that would
// overflow get their difference cleared.
Bytes ETC1Blocks(Bytes blocks)
{
    for (size_t at = 0; at < blocks.size(); at += 8)
        if (ModeOf(&blocks[at], false) != ColourMode::kIndividual &&
            ModeOf(&blocks[at], false) != ColourMode::kDifferential)
            for (int channel = 0; channel < 3; ++channel)
                blocks[at + channel] &= 0xF8;
    return blocks;
}

// EAC alpha halves in front of colour halves.
Bytes WithAlpha(const Bytes& colour, uint32_t seed)
{
    const Bytes alpha = RandomBlocks(colour.size() / 8, 8, seed);
    Bytes blocks;
    for (size_t at = 0; at < colour.size(); at += 8)
    {
        blocks.insert(blocks.end(), alpha.begin() + long(at), alpha.begin() + long(at) + 8);
        blocks.insert(blocks.end(), colour.begin() + long(at), colour.begin() + long(at) + 8);
    }
    return blocks;
}
} // namespace

TEST_F(ETCDecoderGLES, RandomBlocksCoverEveryColourMode)
{
    const Bytes blocks = RandomBlocks(16 * 16, 8, 1);
    int seen[5] = {};
    for (size_t at = 0; at < blocks.size(); at += 8)
        ++seen[int(ModeOf(&blocks[at], false))];
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_GT(seen[mode], 4) << mode;
}

TEST_F(ETCDecoderGLES, HandPickedBlocksDecodeAsMesaDecodesThem)
{
    // Eight blocks in a 16 x 8 image, in each format that reads 8-byte colour blocks, and with EAC alpha.
    for (const Format* format : {&kETC2, &kPunchThrough})
    {
        SCOPED_TRACE(format->name);
        ExpectEqualToMesa(*format, kHandPicked, 16, 8);
    }
    // The reference gives the individual block's first pixel as worked out by hand: base 136 + 2.
    const Bytes mesa = DecodeOnMesa(kETC2, kHandPicked, 16, 8);
    EXPECT_EQ(Bytes(mesa.begin(), mesa.begin() + 4), (Bytes{138, 138, 138, 255}));
    ExpectEqualToMesa(kETC1, Bytes(kHandPicked.begin(), kHandPicked.begin() + 16), 8, 4);
    // Alpha: multiplier 0 (the base everywhere), a large multiplier that clamps both ways, random ones.
    Bytes alpha = {0x64, 0x0F, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xC8, 0xF0, 0x70, 0x0E, 0x24, 0x92, 0x49, 0x24,
                   0x10, 0xF3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xF3, 0xB6, 0xDB, 0x6D, 0xB6, 0xDB, 0x6D};
    const Bytes more = RandomBlocks(4, 8, 7);
    alpha.insert(alpha.end(), more.begin(), more.end());
    Bytes blocks;
    for (size_t i = 0; i < 8; ++i)
    {
        blocks.insert(blocks.end(), alpha.begin() + long(i) * 8, alpha.begin() + long(i) * 8 + 8);
        blocks.insert(blocks.end(), kHandPicked.begin() + long(i) * 8, kHandPicked.begin() + long(i) * 8 + 8);
    }
    ExpectEqualToMesa(kEAC, blocks, 16, 8);
}

TEST_F(ETCDecoderGLES, RandomBlocksDecodeAsMesaDecodesThem)
{
    // 64 x 64: 256 blocks a format.
    const Bytes colour = RandomBlocks(16 * 16, 8, 2);
    ExpectEqualToMesa(kETC1, ETC1Blocks(RandomBlocks(16 * 16, 8, 3)), 64, 64);
    ExpectEqualToMesa(kETC2, colour, 64, 64);
    ExpectEqualToMesa(kPunchThrough, RandomBlocks(16 * 16, 8, 4), 64, 64);
    ExpectEqualToMesa(kEAC, WithAlpha(colour, 5), 64, 64);
}

TEST_F(ETCDecoderGLES, ASixBySixImageDecodesAsMesaDecodesItAndWritesNothingPastIt)
{
    for (const Format* format : {&kETC2, &kPunchThrough, &kEAC})
    {
        SCOPED_TRACE(format->name);
        const Bytes blocks = RandomBlocks(4, format->blockBytes, 6);
        ExpectEqualToMesa(*format, blocks, 6, 6);
        constexpr uint8_t kGuard = 0xCD;
        Bytes guarded(6 * 6 * 4 + 64, kGuard);
        format->decode(guarded.data(), blocks.data(), 6, 6, 6, 6);
        for (size_t i = 6 * 6 * 4; i < guarded.size(); ++i)
            ASSERT_EQ(guarded[i], kGuard) << i;
        EXPECT_EQ(Bytes(guarded.begin(), guarded.begin() + 6 * 6 * 4), DecodeOurs(*format, blocks, 6, 6));
    }
}
