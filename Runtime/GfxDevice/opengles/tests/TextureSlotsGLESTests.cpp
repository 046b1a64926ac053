#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/GLESTextureTest.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class TextureSlotsGLES : public glestest::TextureTest
{
protected:
    // The RGBA bytes of texel (x, y) of the texture's top level.
    std::vector<uint8_t> Texel(TextureID texture, int x, int y) { return ReadTexels(texture, 0, x, y, 1, 1); }
};

TEST(TextureUploadFormat, FormatsGLCannotTakeAsTheyAreAreConvertedOrDecompressed)
{
    GraphicsCaps caps;
    GraphicsCapsGLES gles;
    gles.isES = true;
    caps.supportsTextureFormat[kTexFormatRGBAHalf] = true;
    const struct
    {
        int32_t format;
        int32_t upload;
    } cases[] = {
        {kTexFormatARGB4444, kTexFormatRGBA4444},
        {kTexFormatARGB32, kTexFormatRGBA32},
        {kTexFormatBGR24, kTexFormatRGB24},
        {kTexFormatBGRA32, kTexFormatRGBA32}, // unsupported
        {kTexFormatARGBFloat, kTexFormatRGBA32},
        {kTexFormatRGBA32, kTexFormatRGBA32},
        {kTexFormatAlpha8, kTexFormatAlpha8},
        {10, kTexFormatRGBA32},   // DXT1 the device lacks
        {24, kTexFormatRGBAHalf}, // BC6H the device lacks, with half-float RGBA
        {30, kTexFormatRGBA32},   // PVRTC
        {kTexFormatRGB565, kTexFormatRGB565},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UploadFormatFor(caps, gles, c.format), c.upload) << c.format;

    caps.supportsTextureFormat[10] = true;
    caps.supportsTextureFormat[kTexFormatBGRA32] = true;
    EXPECT_EQ(UploadFormatFor(caps, gles, 10), 10);
    EXPECT_EQ(UploadFormatFor(caps, gles, kTexFormatBGRA32), kTexFormatBGRA32);
    // Desktop GL without swizzles has no alpha-only format.
    gles.isES = false;
    EXPECT_EQ(UploadFormatFor(caps, gles, kTexFormatAlpha8), kTexFormatRGBA32);
}

TEST_F(TextureSlotsGLES, UploadsConvertToTheUploadFormatAndKeepItsRow)
{
    const struct
    {
        int32_t format;
        std::vector<uint8_t> texel;
    } cases[] = {
        {kTexFormatRGBA32, {10, 20, 30, 40}},
        {kTexFormatARGB32, {40, 10, 20, 30}},
        {kTexFormatBGR24, {30, 20, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        const TextureID id = Upload(c.format, c.texel, 1, 1);
        const TextureRecordGLES* record = device->FindTextureRecord(id);
        ASSERT_NE(record, nullptr);
        const int32_t upload = UploadFormatFor(*GraphicsCapsInstance(), GetGraphicsCapsGLES(), c.format);
        EXPECT_EQ(uint32_t(record->formatRow), device->GL().Tables().TextureFormatRow(upload, false));
        const std::vector<uint8_t> texel = Texel(id, 0, 0);
        EXPECT_EQ(texel[0], 10);
        EXPECT_EQ(texel[1], 20);
        EXPECT_EQ(texel[2], 30);
    }
}

// Every face and level the data holds is uploaded, and no more: data shorter than its levels stops the
// upload instead of being read past its end.
TEST_F(TextureSlotsGLES, CubeMapsUploadEveryFaceAndLevelAndShortDataStopsTheUpload)
{
    TESSALY_COUNT_GL_CALLS(device->GL(), glTexSubImage2D);
    TESSALY_COUNT_GL_CALLS(device->GL(), glTexImage2D);
    const int faceBytes = 4 * 4 * 4 + 2 * 2 * 4 + 4;
    const std::vector<uint8_t> cube(size_t(faceBytes) * 6, 200);
    const TextureID id = device->AllocateTextureId();
    made.push_back(id);
    EXPECT_TRUE(
        device->UploadTextureCube(id, cube.data(), int64_t(cube.size()), faceBytes, 4, kTexFormatRGBA32, 3, 0, 0));
    EXPECT_EQ(glTexSubImage2DCounter.calls + glTexImage2DCounter.calls, 18);
    EXPECT_FALSE(
        device->UploadTextureCube(id, cube.data(), int64_t(cube.size()) - 1, faceBytes, 4, kTexFormatRGBA32, 3, 0, 0))
        << "five faces and a part are refused";
    EXPECT_EQ(glTexSubImage2DCounter.calls + glTexImage2DCounter.calls, 18);
    EXPECT_EQ(device->FindTextureRecord(id)->depth, 6);
    EXPECT_EQ(device->FindTextureRecord(id)->dimension, kTexDimCube);

    glTexSubImage2DCounter.calls = glTexImage2DCounter.calls = 0;
    Upload(kTexFormatRGBA32, std::vector<uint8_t>(4 * 4 * 4 + 3), 4, 4, 3);
    EXPECT_EQ(glTexSubImage2DCounter.calls + glTexImage2DCounter.calls, 1);

    // A volume uploads its slices level by level: 4x4x4, then 2x2x2.
    TESSALY_COUNT_GL_CALLS(device->GL(), glTexSubImage3D);
    TESSALY_COUNT_GL_CALLS(device->GL(), glTexImage3D);
    const TextureID volume = device->AllocateTextureId();
    made.push_back(volume);
    const std::vector<uint8_t> slices(4 * 4 * 4 * 4 + 2 * 2 * 2 * 4, 1);
    device->UploadTexture3D(volume, {slices.data(), slices.size()}, 4, 4, 4, kTexFormatRGBA32, 2, 0);
    EXPECT_EQ(glTexSubImage3DCounter.calls + glTexImage3DCounter.calls, 2);
    EXPECT_EQ(device->FindTextureRecord(volume)->depth, 4);
}

TEST_F(TextureSlotsGLES, CopiesNeedBothTexturesAndTheSameBlockSize)
{
    const TextureID rgba = Upload(kTexFormatRGBA32, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 1);
    const TextureID other = Upload(kTexFormatRGBA32, {0, 0, 0, 0, 0, 0, 0, 0}, 2, 1);
    const std::vector<uint8_t> floatBytes(8, 0);
    const TextureID single = Upload(kTexFormatRFloat, floatBytes, 2, 1);
    const TextureID half = Upload(kTexFormatRGBAHalf, std::vector<uint8_t>(16, 0), 2, 1);
    const TextureID unknown = device->AllocateTextureId();
    const struct
    {
        TextureID source, destination;
        const char* message; // null: the copy is made
    } cases[] = {
        {unknown, rgba, "Graphics.CopyTexture could not find source GL texture object."},
        {rgba, unknown, "Graphics.CopyTexture could not find destination GL texture object."},
        {rgba, half,
         "Graphics.CopyTexture can only copy between same texture format groups (OpenGL internal "
         "formats: src=32856, blockSize=4 ; dst=34842, blockSize=8)"},
        {rgba, single, nullptr},
        {rgba, other, nullptr},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        device->CopyTextureWhole(c.source, c.destination);
        if (c.message)
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        else
            EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    }
    EXPECT_EQ(Texel(other, 1, 0), (std::vector<uint8_t>{5, 6, 7, 8}));

    LogCapture log;
    device->CopyTextureRegion(rgba, 0, 0, 0, 0, 1, 1, other, 0, 0, 1, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Texel(other, 1, 0), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(TextureSlotsGLES, BindingSamplingAndOwnershipOfTextureIds)
{
    // An id without record binds no texture on its unit.
    const TextureID rgba = Upload(kTexFormatRGBA32, {1, 2, 3, 4}, 1, 1);
    const TextureBinding bound{2, 0, rgba};
    device->SetTextures(0, 1, &bound);
    EXPECT_EQ(device->GL().BoundTexture(2), device->FindTextureRecord(rgba)->name);
    const TextureBinding none{2, 0, device->AllocateTextureId()};
    device->SetTextures(0, 1, &none);
    EXPECT_EQ(device->GL().BoundTexture(2), 0u);

    // Trilinear filtering of a texture without mip maps is bilinear.
    device->SetTextureSamplingParams(
        rgba, TextureSamplingDesc{kTexDim2D, TextureFilterMode::kTrilinear, 0, 0, 0.0f, false, 0});
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);

    // A registered texture stays its owner's; an uploaded one goes with its id.
    GLuint native = 0;
    glGenTextures(1, &native);
    glBindTexture(GL_TEXTURE_2D, native);
    const TextureID registered = device->AllocateTextureId();
    device->RegisterNativeTexture(registered, reinterpret_cast<void*>(uintptr_t(native)), kTexDim2D);
    EXPECT_EQ(device->GetNativeTexturePointer(registered), reinterpret_cast<void*>(uintptr_t(native)));
    device->UnregisterNativeTexture(registered);
    EXPECT_EQ(device->FindTextureRecord(registered), nullptr);
    EXPECT_EQ(glIsTexture(native), GL_TRUE);
    glDeleteTextures(1, &native);

    const GLuint uploaded = device->FindTextureRecord(rgba)->name;
    device->DeleteTexture(rgba);
    made.clear();
    EXPECT_EQ(glIsTexture(uploaded), GL_FALSE);
}

TEST_F(TextureSlotsGLES, DebugLabelsReachTheGLObjectsBehindTexturesBuffersAndPrograms)
{
    ASSERT_TRUE(GetGraphicsCapsGLES().hasDebugLabel);
    const auto labelOf = [](GLenum type, GLuint name)
    {
        char label[64] = {};
        glGetObjectLabel(type, name, sizeof(label), nullptr, label);
        return std::string(label);
    };
    const TextureID texture = Upload(kTexFormatRGBA32, {1, 2, 3, 4}, 1, 1);
    device->SetTextureDebugLabel(texture, "Sprite atlas");
    EXPECT_EQ(labelOf(GL_TEXTURE, device->FindTextureRecord(texture)->name), "Sprite atlas");

    GfxBuffer* buffer = device->CreateVertexBuffer();
    EXPECT_EQ(device->GetNativeBufferPointer(buffer), nullptr);
    device->SetBufferDebugLabel(buffer, "unwritten");
    const uint8_t bytes[16] = {};
    device->UpdateBufferData(buffer, 0, 0, sizeof(bytes), bytes, 0);
    const auto name = GLuint(reinterpret_cast<uintptr_t>(device->GetNativeBufferPointer(buffer)));
    ASSERT_NE(name, 0u);
    device->SetBufferDebugLabel(buffer, "Terrain vertices");
    EXPECT_EQ(labelOf(GL_BUFFER, name), "Terrain vertices");
    device->DeleteBuffer(buffer);

    glestest::Program program(glestest::kColoredSource);
    ASSERT_TRUE(program.program->IsSupported());
    device->SetResourceDebugLabel(program.program, "Unlit/Color");
    EXPECT_EQ(labelOf(GL_PROGRAM, program.program->Program()), "Unlit/Color");
}

// Mesa's OpenGL ES has no sparse textures: the device answers tiles of one texel, without a GL error, and a
// tile upload then writes nothing.
TEST_F(TextureSlotsGLES, WithoutSparseTexturesTilesAreOneTexelAndUploadNothing)
{
    ASSERT_EQ(device->GL().gl.glTexPageCommitment, nullptr);
    const TextureID id = device->AllocateTextureId();
    made.push_back(id);
    const GfxDevice::TileSize tile = device->CreateSparseTexture(id, 256, 256, kTexFormatRGBA32, 1);
    EXPECT_EQ(tile.width, 1);
    EXPECT_EQ(tile.height, 1);
    EXPECT_EQ(device->FindTextureRecord(id)->width, 256);
    TESSALY_COUNT_GL_CALLS(device->GL(), glTexSubImage2D);
    const std::vector<uint8_t> texels(4, 9);
    device->UploadSparseTextureTile(id, 0, 0, 0, {texels.data(), 4}, 4);
    EXPECT_EQ(glTexSubImage2DCounter.calls, 0);
}
} // namespace
