#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Metal/Buffer.h"
#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"
#include "Runtime/Image/TextureDecompression.h"

namespace
{
int32_t s_Frame = 5;
int32_t s_Completed = 0;
const BufferMetal::FrameClock kClock = {[] { return s_Frame; }, [] { return s_Completed; }};

using MetalTextureTest = metaltest::MetalDeviceTest;
} // namespace

TEST(BufferMetal, StaticUpdatesMakeNewBuffersAndDynamicOnesRotateOncePerFrameKeepingInFlightData)
{
    BufferMetal buffer(*mtl::Device::CreateSystemDefaultDevice(), kGfxBufferTargetVertex, kClock);
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(buffer.Update(0, 0, 8, data));
    const auto first = buffer.Current();
    EXPECT_TRUE(buffer.Update(0, 0, 8, data));
    EXPECT_NE(buffer.Current(), first) << "a static buffer is made anew";
    EXPECT_FALSE(buffer.Update(0, 0, 16, nullptr)) << "no data, no upload";
    EXPECT_EQ(buffer.size, 16);

    ASSERT_TRUE(buffer.Update(1, 0, 8, data));
    EXPECT_TRUE(buffer.IsDynamic());
    const auto reused = buffer.Current();
    EXPECT_TRUE(buffer.Update(1, 0, 8, data));
    EXPECT_EQ(buffer.Current(), reused) << "same mode and size reuse the buffers";

    // The first write of a frame rotates; the next one in the frame stays.
    auto* write = static_cast<uint8_t*>(buffer.BeginWrite(0, 2));
    ASSERT_NE(write, nullptr);
    write[0] = 42;
    buffer.EndWrite();
    const int index = buffer.CurrentIndex();
    EXPECT_EQ(index, 1);
    const auto rotated = buffer.Current();
    ASSERT_NE(buffer.BeginWrite(4, 2), nullptr);
    EXPECT_EQ(buffer.CurrentIndex(), index);
    EXPECT_EQ(buffer.BeginWrite(6, 4), nullptr) << "a range past the end is refused";

    // Four frames later the same sub-buffer comes round while the GPU still reads it: it is copied.
    for (int frame = 0; frame < 4; ++frame)
    {
        ++s_Frame;
        ASSERT_NE(buffer.BeginWrite(0, 1), nullptr);
    }
    EXPECT_EQ(buffer.CurrentIndex(), index);
    EXPECT_NE(buffer.Current(), rotated);
    EXPECT_EQ(buffer.Current()->Contents()[0], 42);
    EXPECT_EQ(buffer.Current()->Contents()[7], 8);
}

TEST_F(MetalTextureTest, TexturesWithEqualSamplingShareOneLabelledSamplerState)
{
    const uint8_t texel[4] = {1, 2, 3, 4};
    device->UploadTexture2D(501, TextureUpload2DDesc{kTexDim2D, texel, sizeof texel, 1, 1, 4, 1, 0, 0, 0});
    device->UploadTexture2D(502, TextureUpload2DDesc{kTexDim2D, texel, sizeof texel, 1, 1, 4, 1, 0, 0, 1});
    ASSERT_NE(device->TextureForId(501), nullptr);
    EXPECT_EQ(device->TextureForId(502)->Format(), mtl::PixelFormat::kRGBA8Unorm_sRGB);
    device->SetTextureSamplingParams(
        501, TextureSamplingDesc{kTexDim2D, TextureFilterMode::kBilinear, 0, 0, 0.0f, false, 0});
    device->SetTextureSamplingParams(
        502, TextureSamplingDesc{kTexDim2D, TextureFilterMode::kBilinear, 0, 0, 0.0f, false, 0});
    const auto a = device->SamplerStateFor({1, 0, 0, 0});
    EXPECT_EQ(device->SamplerStateFor({1, 0, 0, 0}), a);
    EXPECT_EQ(a->Descriptor().label, "Sampler_flt1_wrap0");
    EXPECT_EQ(a->Descriptor().sAddressMode, mtl::SamplerAddressMode::kRepeat);
    EXPECT_EQ(device->SamplerStateFor({2, 1, 32, 1})->Descriptor().maxAnisotropy, 16u);
    EXPECT_EQ(device->SamplerStateFor({2, 1, 32, 1})->Descriptor().mipFilter, mtl::SamplerMipFilter::kLinear);

    // Short data uploads only the levels it holds whole; a missing id is not made.
    const std::vector<uint8_t> levels(4 * 4 * 4 + 2 * 2 * 4 - 1, 9);
    device->UploadTexture2D(503,
                            TextureUpload2DDesc{kTexDim2D, levels.data(), int64_t(levels.size()), 4, 4, 4, 3, 0, 0, 0});
    const auto mipped = device->TextureForId(503);
    ASSERT_NE(mipped, nullptr);
    EXPECT_EQ(mipped->MipmapLevelCount(), 3u);
    EXPECT_EQ(mipped->LevelData(0)[0], 9);
    EXPECT_EQ(mipped->LevelData(1)[0], 0);
    device->UploadTexture2D(
        504, TextureUpload2DDesc{kTexDim2D, levels.data(), int64_t(levels.size()), 4, 4, 30, 1, 0, 0, 0});
    EXPECT_EQ(device->TextureForId(504), nullptr);

    // ARGB data is converted into the RGBA texture it makes.
    const uint8_t argb[4] = {40, 10, 20, 30};
    device->UploadTexture2D(505, TextureUpload2DDesc{kTexDim2D, argb, sizeof argb, 1, 1, 5, 1, 0, 0, 0});
    ASSERT_NE(device->TextureForId(505), nullptr);
    EXPECT_EQ(device->TextureForId(505)->Format(), mtl::PixelFormat::kRGBA8Unorm);
    EXPECT_EQ(
        std::vector<uint8_t>(device->TextureForId(505)->LevelData(0), device->TextureForId(505)->LevelData(0) + 4),
        (std::vector<uint8_t>{10, 20, 30, 40}));

    // Float ARGB texels land in the float RGBA texture channel by channel.
    const float argbFloat[8] = {0.25f, 1.0f, 0.5f, 0.125f, 1.0f, 0.0f, 0.75f, 2.0f};
    device->UploadTexture2D(506, TextureUpload2DDesc{kTexDim2D, reinterpret_cast<const uint8_t*>(argbFloat),
                                                     sizeof argbFloat, 2, 1, 6, 1, 0, 0, 0});
    ASSERT_NE(device->TextureForId(506), nullptr);
    EXPECT_EQ(device->TextureForId(506)->Format(), mtl::PixelFormat::kRGBA32Float);
    std::vector<float> stored(8);
    std::memcpy(stored.data(), device->TextureForId(506)->LevelData(0), sizeof argbFloat);
    EXPECT_EQ(stored, (std::vector<float>{1.0f, 0.5f, 0.125f, 0.25f, 0.0f, 0.75f, 2.0f, 1.0f}));

    // A sub-image goes into its level only, and only when the data holds it whole.
    const uint8_t patch[4] = {7, 7, 7, 7};
    device->UploadTextureSubData2D(503, {patch, sizeof patch}, 2, 0, 0, 1, 1, 4, 0);
    EXPECT_EQ(mipped->LevelData(2)[0], 7);
    EXPECT_EQ(mipped->LevelData(1)[0], 0);
    EXPECT_EQ(mipped->LevelData(0)[0], 9);
    device->UploadTextureSubData2D(503, {patch, sizeof patch}, 1, 0, 0, 2, 1, 4, 0);
    EXPECT_EQ(mipped->LevelData(1)[0], 0);
}

TEST_F(MetalTextureTest, CubeArrayAndVolumeUploadsFillEachFaceSliceAndPlane)
{
    // Every pixel of a 2 × 2 RGBA image carries its image's number.
    const auto images = [](int count, int pixels)
    {
        std::vector<uint8_t> data;
        for (int image = 0; image < count; ++image)
            data.insert(data.end(), size_t(pixels) * 4, uint8_t(image + 1));
        return data;
    };
    const std::vector<uint8_t> faces = images(6, 4);
    EXPECT_TRUE(device->UploadTextureCube(601, faces.data(), int64_t(faces.size()), 16, 2, 4, 1, 0, 0));
    EXPECT_FALSE(device->UploadTextureCube(602, faces.data(), int64_t(faces.size()), 16, 0, 4, 1, 0, 0));
    const auto cube = device->TextureForId(601);
    ASSERT_NE(cube, nullptr);
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_EQ(cube->ImageData(0, face)[0], face + 1) << face;

    // Three slices declared, two given whole: the third is left as it was.
    const std::vector<uint8_t> slices = images(2, 4);
    device->UploadTexture(602, kTexDim2DArray, 2, 2, 3, 4, slices.data(), slices.size(), 16, 1, 0);
    const auto array = device->TextureForId(602);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->ImageData(0, 1)[0], 2);
    EXPECT_EQ(array->ImageData(0, 2)[0], 0);

    // Level 0 has two planes of 2 × 2, level 1 one plane of 1 × 1.
    std::vector<uint8_t> planes = images(2, 4);
    planes.insert(planes.end(), 4, 9);
    device->UploadTexture3D(603, {planes.data(), planes.size()}, 2, 2, 2, 4, 2, 0);
    const auto volume = device->TextureForId(603);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Format(), mtl::PixelFormat::kRGBA8Unorm) << "volumes are linear";
    EXPECT_EQ(volume->ImageData(0, 1)[0], 2);
    EXPECT_EQ(volume->ImageData(1, 0)[0], 9);
    device->UploadTexture(604, kTexDimCubeArray, 2, 2, 6, 4, faces.data(), faces.size(), 16, 1, 0);
    EXPECT_EQ(device->TextureForId(604), nullptr);
}

TEST_F(MetalTextureTest, CompressedFormatsTheDeviceLacksAreDecompressedLevelByLevel)
{
    // ETC1 is not among the device's formats: two flat blocks (individual mode, all indices +2) for an
    // 8 x 4 level, then one for its 4 x 2 level.
    ASSERT_TRUE(IsCompressedFormatUnsupported(kTexFormatETCRGB4));
    const std::vector<uint8_t> data = {0x11, 0x22, 0x33, 0, 0,    0,    0,    0, 0x44, 0x55, 0x66, 0,
                                       0,    0,    0,    0, 0x77, 0x77, 0x77, 0, 0,    0,    0,    0};
    device->UploadTexture(605, kTexDim2D, 8, 4, 1, kTexFormatETCRGB4, data.data(), data.size(), data.size(), 2, 0);
    const auto texture = device->TextureForId(605);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Format(), mtl::PixelFormat::kRGBA8Unorm);
    const uint8_t* top = texture->ImageData(0, 0);
    EXPECT_EQ(std::vector<uint8_t>(top, top + 4), (std::vector<uint8_t>{19, 36, 53, 255}));
    EXPECT_EQ(std::vector<uint8_t>(top + 4 * 4, top + 4 * 5), (std::vector<uint8_t>{70, 87, 104, 255}));
    const uint8_t* second = texture->ImageData(1, 0);
    EXPECT_EQ(std::vector<uint8_t>(second, second + 4), (std::vector<uint8_t>{121, 121, 121, 255}));

    // ASTC goes through the ASTC kit: one constant-colour block.
    ASSERT_TRUE(IsCompressedFormatUnsupported(kTexFormatASTCRGB4x4));
    const std::vector<uint8_t> astc = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0x00, 0x40, 0x00, 0x80, 0x00, 0xC0, 0xFF, 0xFF};
    device->UploadTexture(606, kTexDim2D, 4, 4, 1, kTexFormatASTCRGB4x4, astc.data(), astc.size(), astc.size(), 1, 0);
    ASSERT_NE(device->TextureForId(606), nullptr);
    const uint8_t* constant = device->TextureForId(606)->ImageData(0, 0) + 4 * 15;
    EXPECT_EQ(std::vector<uint8_t>(constant, constant + 4), (std::vector<uint8_t>{0x40, 0x80, 0xC0, 0xFF}));

    // DXT has no decoder here: the texture is made, black.
    const std::vector<uint8_t> dxt(8, 0xFF);
    device->UploadTexture(607, kTexDim2D, 4, 4, 1, kTexFormatDXT1, dxt.data(), dxt.size(), dxt.size(), 1, 0);
    ASSERT_NE(device->TextureForId(607), nullptr);
    EXPECT_EQ(device->TextureForId(607)->ImageData(0, 0)[3], 0);
}

// An external texture handle registers under an id, retained, and replaces the id's texture; a handle
// no one owns registers nothing; unregistering releases it.
TEST_F(MetalTextureTest, NativeTexturesRegisterRetainedUnderAnIdAndReplaceItsTexture)
{
    const mtl::TextureDescriptor descriptor =
        mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kRGBA8Unorm, 4, 4, false);
    auto first = std::make_shared<mtl::Texture>(descriptor);
    auto second = std::make_shared<mtl::Texture>(descriptor);
    const std::weak_ptr<mtl::Texture> released = first;
    device->RegisterNativeTexture(701, first.get(), kTexDim2D);
    EXPECT_EQ(device->GetNativeTexturePointer(701), first.get());
    first.reset();
    EXPECT_FALSE(released.expired()) << "the device retains what it registers";

    device->RegisterNativeTexture(701, second.get(), kTexDim2D);
    EXPECT_EQ(device->TextureForId(701), second);
    EXPECT_TRUE(released.expired()) << "a new registration releases the id's texture";

    mtl::Texture unowned(descriptor);
    device->RegisterNativeTexture(702, &unowned, kTexDim2D);
    device->RegisterNativeTexture(703, nullptr, kTexDim2D);
    EXPECT_EQ(device->TextureForId(702), nullptr);
    EXPECT_EQ(device->TextureForId(703), nullptr);

    device->UnregisterNativeTexture(701);
    EXPECT_EQ(device->GetNativeTexturePointer(701), nullptr);
    EXPECT_EQ(second.use_count(), 1);
}
