#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/IDecompressor.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderBlobEntries.h"
#include "Runtime/Shaders/tests/ShaderCodeFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;
using shadercodefixture::Compress;

namespace
{
struct SelectionCase
{
    const char* what;
    std::vector<uint32_t> platforms;
    int32_t renderer;
    uint32_t entry;
    const char* message;
};

TEST(ShaderBlobSelection, TheRunningPlatformsFirstEntryElseEntryZero)
{
    const SelectionCase cases[] = {
        {"Metal", {9, 14}, kGfxRendererMetal, 1, nullptr},
        {"two of one platform", {14, 9, 9}, kGfxRendererOpenGLES3x, 1, nullptr},
        {"GLES 2", {9, 5}, kGfxRendererOpenGLES20, 1, nullptr},
        {"platform missing",
         {14, 5},
         kGfxRendererOpenGLES3x,
         0,
         "Desired shader compiler platform 9 is not available in shader blob"},
        {"null device", {14, 5}, kGfxRendererNone, 0, nullptr},
    };
    for (const SelectionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        dynamic_array<uint32_t> platforms(kMemTempAlloc);
        for (uint32_t p : c.platforms)
            platforms.push_back(p);
        LogCapture log;
        EXPECT_EQ(SelectShaderBlobEntry(platforms, c.renderer), c.entry);
        if (c.message != nullptr)
        {
            EXPECT_EQ(log.Count(c.message), 1);
        }
        else
        {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

struct DecompressCase
{
    const char* what;
    uint32_t decompressed;
    uint32_t compressed;
    uint32_t offset;
    // What the destination holds afterwards: the text, unchanged ("old"), or nothing.
    const char* result;
};

TEST(ShaderBlobDecompression, OnlyAnEntryThatDecodesToItsDeclaredLengthFillsTheBlob)
{
    const std::string text = "uniform vec4 _Color; uniform vec4 _Color; uniform vec4 _Color;";
    const Bytes block = Compress(text);
    const uint32_t length = uint32_t(text.size());
    const uint32_t size = uint32_t(block.size());
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    blob.push_back(0xEE); // the entry starts at offset 1
    for (uint8_t b : block)
        blob.push_back(b);

    const DecompressCase cases[] = {
        {"well formed", length, size, 1, text.c_str()},
        {"no compressed bytes", length, 0, 1, "old"},
        {"no decompressed bytes", 0, size, 1, "old"},
        {"offset at the end", length, size, size + 1, "old"},
        {"bytes past the end", length, size + 1, 1, "old"},
        {"offset and length wrap in 32 bits", length, 0xFFFFFFFFu, 1, "old"},
        {"more than the bytes can yield", 0xFFFFFFF0u, size, 1, "old"},
        {"declared longer than decoded", length + 8, size, 1, ""},
        {"declared shorter than decoded", length - 8, size, 1, ""},
        {"not a block", length, size, 0, ""},
    };
    IDecompressor* decompressor = CreateDecompressor(kCompressionLz4Alternate, kMemTempAlloc);
    ASSERT_NE(decompressor, nullptr);
    for (const DecompressCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        dynamic_array<uint8_t> destination(kMemTempAlloc);
        destination.assign(reinterpret_cast<const uint8_t*>("old"), reinterpret_cast<const uint8_t*>("old") + 3);
        DecompressShaderBlobEntry(*decompressor, blob, destination, c.decompressed, c.compressed, c.offset);
        EXPECT_EQ(std::string(destination.begin(), destination.end()), c.result);
        if (std::strcmp(c.what, "well formed") == 0)
        {
            EXPECT_EQ(destination.capacity(), length) << "grown once to the exact length";
        }
    }
    decompressor->~IDecompressor();
    FreeWithLabel(decompressor, kMemTempAlloc);
}

// The shader fixture with two platforms' code: GLES 3 (9) then Metal (14).
Bytes ShaderWithCode(bool bigEndian, const std::string& gles, const std::string& metal)
{
    return shaderfixture::ShaderBytes(
        bigEndian, 1,
        shadercodefixture::BlobFields(bigEndian, {{9, std::vector<uint8_t>(gles.begin(), gles.end())},
                                                  {14, std::vector<uint8_t>(metal.begin(), metal.end())}}));
}

TEST(ShaderBlobDecompression, AShaderReadKeepsTheRunningPlatformsCodeAndWritesNone)
{
    const std::string gles = "#ifdef VERTEX\nvoid main() {}\n#endif\n";
    const std::string metal = "vertex float4 vert() { return 0; }";
    const int32_t renderers[] = {kGfxRendererMetal, kGfxRendererOpenGLES3x};
    for (int32_t renderer : renderers)
    {
        TestGfxDevice device(static_cast<GfxDeviceRenderer>(renderer));
        RegisterExecutingDevice(&device);
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "renderer " << renderer << (bigEndian ? " big-endian" : ""));
            Shader* shader = ProduceNew<Shader>();
            const Bytes stored = ShaderWithCode(bigEndian, gles, metal);
            EXPECT_EQ(Read(*shader, stored, bigEndian), stored.size());
            const dynamic_array<uint8_t>& blob = shader->GetProgramBlob();
            EXPECT_EQ(std::string(blob.begin(), blob.end()), renderer == kGfxRendererMetal ? metal : gles);
            EXPECT_EQ(Write(*shader), shaderfixture::ShaderBytes(false, 1));
            Object::DestroyAndFree(shader);
        }
        RegisterExecutingDevice(nullptr);
    }
}

TEST(ShaderBlobDecompression, TheBlobIsFollowedByPaddingBeforeTheDependencies)
{
    Shader* shader = ProduceNew<Shader>();
    TypeTree tree;
    GenerateTypeTree(*shader, tree, 0);
    const TypeTreeCursor blob = tree.Root().FindByPath("compressedBlob");
    ASSERT_FALSE(blob.IsNull());
    EXPECT_EQ(blob.Node().m_MetaFlag & kMetaAlignAfter, 0u);
    EXPECT_NE(blob.FirstChild().Node().m_MetaFlag & kMetaAlignAfter, 0u) << "the flag stands on the array node";
    for (const char* name : {"platforms", "offsets", "compressedLengths", "decompressedLengths"})
        EXPECT_EQ(tree.Root().FindByPath(name).TypeName(), std::string("vector")) << name;

    // Five blob bytes, then three of padding before the dependency count.
    StoredBytes b(false);
    b.U32(1).U32(9).U32(1).U32(0).U32(1).U32(5).U32(1).U32(64).U32(5);
    for (int i = 0; i < 5; i++)
        b.Value(0xAB, 1);
    b.Value(0, 3);
    const Bytes stored = shaderfixture::ShaderBytes(false, 1, b.Get());
    EXPECT_EQ(Read(*shader, stored, false), stored.size());
    EXPECT_EQ(SafeRead(*shader, tree, stored), stored.size());
    EXPECT_TRUE(shader->GetProgramBlob().empty()) << "five bytes that are no block";
    Object::DestroyAndFree(shader);
}
} // namespace
