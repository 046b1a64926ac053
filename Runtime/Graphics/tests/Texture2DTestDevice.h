#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/Texture2D.h"

// A device that records what textures ask of it: each upload with a copy of its bytes as they were when
// it was asked, deletions, releases of shared data (passed on, so references balance), streamed
// uploads and read-backs (which fill the asked rectangle with a pattern of the source position).
class Texture2DTestDevice : public NullGfxDevice
{
public:
    struct Upload
    {
        TextureID id;
        TextureUpload2DDesc desc;
        std::vector<uint8_t> bytes;
    };
    struct AsyncUpload
    {
        uint32_t texture;
        AsyncUploadRequest* request;
        int32_t counter;
        int32_t bufferSizeMB;
    };
    struct Readback
    {
        int x, y, width, height, destinationX, destinationY;
    };

    explicit Texture2DTestDevice(GfxDeviceRenderer created) : NullGfxDevice(created), renderer(created) {}

    void UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload) override
    {
        Upload record{texture, upload, {}};
        if (upload.data != nullptr)
            record.bytes.assign(upload.data, upload.data + upload.dataSize);
        uploads.push_back(record);
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
    void RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t) override
    {
        natives.push_back({texture, nativeTexture});
    }
    void UnregisterNativeTexture(TextureID texture) override { unregisteredNatives.push_back(texture); }
    void ReleaseSharedTextureData(ThreadSharedObject* object) override
    {
        released.push_back(object);
        NullGfxDevice::ReleaseSharedTextureData(object);
    }
    void AsyncUploadTexture(uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                            int32_t bufferSizeMB) override
    {
        asyncUploads.push_back({texture, request, counter, bufferSizeMB});
    }
    bool ReadbackImage(const ImageView& image, int x, int y, int width, int height, int destinationX,
                       int destinationY) override
    {
        readbacks.push_back({x, y, width, height, destinationX, destinationY});
        for (int row = 0; row < height; row++)
            for (int column = 0; column < width; column++)
            {
                uint8_t* pixel = image.Row(destinationY + row) + (destinationX + column) * 4;
                const uint8_t value[4] = {uint8_t(x + column), uint8_t(y + row), 7, 255};
                std::memcpy(pixel, value, 4);
            }
        return true;
    }
    bool IsInsideFrame() const override { return insideFrame; }
    GfxDeviceRenderer GetRenderer() const override { return renderer; }

    std::vector<Upload> uploads;
    std::vector<TextureID> deleted;
    std::vector<std::pair<TextureID, void*>> natives;
    std::vector<TextureID> unregisteredNatives;
    std::vector<ThreadSharedObject*> released;
    std::vector<AsyncUpload> asyncUploads;
    std::vector<Readback> readbacks;
    bool insideFrame = true;
    GfxDeviceRenderer renderer;
};

// Each test gets a fresh device with full non-power-of-two support and a 4096 maximum size, and its
// textures destroyed at the end.
class Texture2DDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new Texture2DTestDevice(r); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        device = static_cast<Texture2DTestDevice*>(GfxDeviceInstance());
        GraphicsCapsInstance()->npotTextureLevel = 2;
        GraphicsCapsInstance()->maxTextureSize = 4096;
    }
    void TearDown() override
    {
        for (Texture2D* texture : textures)
        {
            texture->CleanupBeforeDestroy();
            Object::DestroyAndFree(texture);
        }
        textures.clear();
        Texture::SetMasterTextureLimit(0, false);
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    Texture2D& NewTexture(const char* name = "tex")
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        texture->SetName(name);
        textures.push_back(texture);
        return *texture;
    }
    // An RGBA32 texture whose pixel (x, y) of level 0 is (x, y, 9, 255).
    Texture2D& NewGradient(int32_t width, int32_t height, bool mipmaps, const char* name = "tex")
    {
        Texture2D& texture = NewTexture(name);
        EXPECT_TRUE(texture.InitTexture(width, height, kTexFormatRGBA32,
                                        mipmaps ? uint32_t(Texture2D::kMipMapsRequested) : 0u, 1, -1, nullptr));
        ImageView view;
        EXPECT_TRUE(texture.GetImageView(view, 0, 0));
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++)
            {
                const uint8_t pixel[4] = {uint8_t(x), uint8_t(y), 9, 255};
                std::memcpy(view.Row(y) + x * 4, pixel, 4);
            }
        return texture;
    }

    Texture2DTestDevice* device = nullptr;
    std::vector<Texture2D*> textures;
};
