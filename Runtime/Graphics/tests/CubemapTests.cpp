#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
const char* const kAssertion = "GetGPUWidth() != GetGPUHeight() || GetImageCount() != 6";

struct OwnedCube
{
    Cubemap* object = ProduceNew<Cubemap>();
    ~OwnedCube()
    {
        object->CleanupBeforeDestroy();
        Object::DestroyAndFree(object);
    }
    Cubemap* operator->() const { return object; }
};

// An RGBA32 cube of edge x edge faces whose level 0 of face f is filled with (f, 10 f, 200, 255).
void FillFaces(Cubemap& cube, int32_t edge)
{
    for (int32_t face = 0; face < 6; ++face)
    {
        ImageView view;
        ASSERT_TRUE(cube.GetImageView(view, face, 0));
        const uint8_t pixel[4] = {uint8_t(face), uint8_t(10 * face), 200, 255};
        for (int32_t texel = 0; texel < edge * edge; ++texel)
            std::memcpy(view.data + texel * 4, pixel, 4);
    }
}

TEST(Cubemap, InitTakesSquarePowerOfTwoFacesOnly)
{
    const ScopedTextureUploadRecorder device;
    const struct
    {
        int32_t width, height;
        const char* message;
    } cases[] = {
        {64, 32, "Cubemap faces must be square"},
        {48, 48, "Texture has non-power of two size"},
        {64, 48, "Texture has non-power of two size"},
        {0, 0, "Texture has non-power of two size"},
    };
    for (const auto& c : cases)
    {
        OwnedCube cube;
        LogCapture log;
        EXPECT_FALSE(cube->InitTexture(c.width, c.height, kTexFormatRGBA32, 0, 6, -1, nullptr)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.width << "x" << c.height;
        EXPECT_EQ(cube->GetSharedTextureData(), nullptr);
    }

    OwnedCube cube;
    // Six faces whatever image count is asked for.
    ASSERT_TRUE(cube->InitTexture(16, 16, kTexFormatRGBA32, Texture2D::kMipMapsRequested, 1, -1, nullptr));
    EXPECT_EQ(cube->GetSharedTextureData()->GetImageCount(), 6);
    EXPECT_EQ(cube->GetImageCount(), 6);
    EXPECT_EQ(cube->GetTextureDimension(), kTexDimCube);
    EXPECT_EQ(cube->MipCount(), 5);
}

TEST(Cubemap, UploadSendsTheSixFacesByReferenceAndClampsTheWrapMode)
{
    const ScopedTextureUploadRecorder device;
    TextureUploadRecorder& recorder = TextureUploadRecorder::Get();
    OwnedCube cube;
    cube->SetName("sky");
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6, -1, nullptr));
    FillFaces(*cube.object, 4);
    cube->SetIsReadable(false);
    const uint8_t* pixels = cube->GetSharedTextureData()->GetData();
    cube->UploadToGfxDevice();

    ASSERT_EQ(recorder.uploads.size(), 1u);
    const TextureUploadRecorder::Upload& upload = recorder.uploads[0];
    EXPECT_EQ(upload.dimension, kTexDimCube);
    EXPECT_EQ(upload.texture, cube->GetOwnTextureId());
    EXPECT_EQ(upload.data, pixels);
    EXPECT_EQ(upload.dataSize, 6 * 64);
    EXPECT_EQ(upload.sliceSize, 64);
    EXPECT_EQ(upload.width, 4);
    EXPECT_EQ(upload.format, kTexFormatRGBA32);
    EXPECT_EQ(upload.mipCount, 1);
    EXPECT_EQ(upload.uploadFlags, uint32_t(kUploadDataByReference));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Release", "Label sky"}));
    EXPECT_EQ(cube->GetSettings().m_WrapMode, 1);
    EXPECT_TRUE(cube->IsUploaded());
    EXPECT_EQ(TextureInstanceMap::Find(cube->GetOwnTextureId()), cube.object);
    // Not readable: the pixels went once the device had them.
    EXPECT_EQ(cube->GetSharedTextureData(), nullptr);
}

TEST(Cubemap, AnUploadTheDeviceRefusesLeavesTheTextureAsTheDeviceHadIt)
{
    const ScopedTextureUploadRecorder device;
    TextureUploadRecorder& recorder = TextureUploadRecorder::Get();
    OwnedCube cube;
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6, -1, nullptr));
    recorder.refuseCubes = true;
    cube->UploadToGfxDevice();
    EXPECT_FALSE(cube->IsUploaded()) << "the device holds nothing of it";
    recorder.refuseCubes = false;
    cube->UploadToGfxDevice();
    recorder.refuseCubes = true;
    cube->UploadToGfxDevice();
    EXPECT_TRUE(cube->IsUploaded()) << "the faces uploaded before are still on the device";
    EXPECT_EQ(recorder.uploads.size(), 3u);
}

// Pixel data that is not six square faces would have the device read past it: the assertion is
// reported and nothing is uploaded.
TEST(Cubemap, PixelDataThatIsNotSixSquareFacesIsNotUploaded)
{
    const ScopedTextureUploadRecorder device;
    const struct
    {
        int32_t width, height, images;
    } cases[] = {{4, 4, 1}, {8, 4, 6}};
    for (const auto& c : cases)
    {
        OwnedCube cube;
        ASSERT_TRUE(cube->Texture2D::InitTexture(c.width, c.height, kTexFormatRGBA32, 0, c.images, -1, nullptr));
        LogCapture log;
        cube->UploadToGfxDevice();
        EXPECT_EQ(log.Count(kAssertion), 1) << c.width << "x" << c.height << " " << c.images;
        EXPECT_TRUE(TextureUploadRecorder::Get().uploads.empty());
        EXPECT_FALSE(cube->IsUploaded());
        EXPECT_NE(cube->GetSharedTextureData(), nullptr);
    }
    OwnedCube empty;
    LogCapture log;
    empty->UploadToGfxDevice();
    EXPECT_EQ(log.Count(kAssertion), 1);
    EXPECT_TRUE(TextureUploadRecorder::Get().uploads.empty());
}

TEST(Cubemap, MipMapsAreRebuiltOnEachFace)
{
    const ScopedTextureUploadRecorder device;
    OwnedCube cube;
    ASSERT_TRUE(cube->InitTexture(2, 2, kTexFormatRGBA32, Texture2D::kMipMapsRequested, 6, -1, nullptr));
    FillFaces(*cube.object, 2);
    cube->Apply(true, false);
    const SharedTextureData& data = *cube->GetSharedTextureData();
    for (int32_t face = 0; face < 6; ++face)
    {
        const uint8_t* level1 = data.GetData() + face * data.GetImageSize() + 16;
        EXPECT_EQ(level1[0], face);
        EXPECT_EQ(level1[1], 10 * face);
        EXPECT_EQ(level1[2], 200);
    }
    EXPECT_EQ(TextureUploadRecorder::Get().uploads.at(0).mipCount, 2);

    OwnedCube single;
    ASSERT_TRUE(single->Texture2D::InitTexture(2, 2, kTexFormatRGBA32, Texture2D::kMipMapsRequested, 1, -1, nullptr));
    OwnedCube compressed;
    ASSERT_TRUE(compressed->InitTexture(8, 8, kTexFormatDXT1, Texture2D::kMipMapsRequested, 6, -1, nullptr));
    LogCapture log;
    single->RebuildMipMap();
    compressed->RebuildMipMap();
    EXPECT_EQ(log.Count("Cubemap must have 6 faces"), 1);
    EXPECT_EQ(log.Count("Rebuilding mipmaps of compressed textures is not supported"), 1);
}

TEST(Cubemap, TheStoredFormEndsWithTheSourceTextures)
{
    const ScopedTextureUploadRecorder device;
    OwnedCube written;
    ASSERT_TRUE(written->InitTexture(1, 1, kTexFormatRGBA32, 0, 6, -1, nullptr));
    FillFaces(*written.object, 1);
    const Bytes stored = Write(*written.object);
    // Six null references of 4 + 8 bytes after their count.
    ASSERT_GE(stored.size(), 4u + 6 * 12u);
    const Bytes tail(stored.end() - 4 - 6 * 12, stored.end());
    Bytes expected(4 + 6 * 12, 0);
    expected[0] = 6;
    EXPECT_EQ(tail, expected);

    OwnedCube read;
    EXPECT_EQ(Read(*read.object, stored, false), stored.size());
    EXPECT_EQ(read->GetSourceTextures().size(), 6u);
    ASSERT_NE(read->GetSharedTextureData(), nullptr);
    EXPECT_EQ(read->GetSharedTextureData()->GetImageCount(), 6);
    EXPECT_EQ(read->GetSharedTextureData()->GetData()[5 * 4 + 1], 50);
    EXPECT_EQ(Write(*read.object), stored);
}

TEST(Cubemap, AStreamedUploadRequestIsACubeWithoutConversion)
{
    const ScopedTextureUploadRecorder device;
    OwnedCube cube;
    ASSERT_TRUE(cube->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kMipMapsRequested, 6, -1, nullptr));
    AsyncUploadRequest request;
    request.needsConversion = true;
    request.secondTextureId = 77;
    cube->PrepareStreamedUpload(request);
    EXPECT_EQ(request.dimension, kTexDimCube);
    EXPECT_EQ(request.imageSize, cube->GetSharedTextureData()->GetImageSize());
    EXPECT_EQ(request.imageCount, 6);
    EXPECT_EQ(request.uploadMipCount, 4);
    EXPECT_EQ(request.wrapMode, 1);
    EXPECT_EQ(cube->GetSettings().m_WrapMode, 1);
    EXPECT_FALSE(request.needsConversion);
    EXPECT_EQ(request.secondTextureId, 0u);
}
} // namespace
