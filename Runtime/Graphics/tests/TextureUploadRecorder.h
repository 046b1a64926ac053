#pragma once
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"

// A device that records the texture calls of array, volume, cube and blit textures, installed for one
// test with texture arrays, volume textures and cube arrays supported.
class TextureUploadRecorder : public NullGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        const uint8_t* data;
        int64_t dataSize, sliceSize;
        int32_t width, height, depth, format, mipCount;
        TextureDimension dimension;
        uint32_t uploadFlags;
    };

    explicit TextureUploadRecorder(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}

    void UploadTexture2DArray(TextureID texture, const GfxBulkData& data, int64_t sliceSize, int32_t width,
                              int32_t height, int32_t depth, int32_t format, int32_t mipCount, uint32_t flags) override
    {
        uploads.push_back({texture, static_cast<const uint8_t*>(data.bytes), int64_t(data.size), sliceSize, width,
                           height, depth, format, mipCount, kTexDim2DArray, flags});
    }
    void UploadTexture3D(TextureID texture, const GfxBulkData& data, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t flags) override
    {
        uploads.push_back({texture, static_cast<const uint8_t*>(data.bytes), int64_t(data.size), 0, width, height,
                           depth, format, mipCount, kTexDim3D, flags});
    }
    // A cube's faces count as its depth.
    bool UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t flags, int32_t) override
    {
        uploads.push_back({texture, data, dataSize, faceDataSize, size, size, 6, format, mipCount, kTexDimCube, flags});
        return !refuseCubes;
    }
    void UploadTextureCubeArray(TextureID texture, const GfxBulkData& data, int64_t faceDataSize, int32_t faceSize,
                                int32_t cubeCount, int32_t format, int32_t mipCount, uint32_t flags) override
    {
        uploads.push_back({texture, static_cast<const uint8_t*>(data.bytes), int64_t(data.size), faceDataSize, faceSize,
                           faceSize, cubeCount, format, mipCount, kTexDimCubeArray, flags});
    }
    void ReleaseSharedTextureData(ThreadSharedObject* object) override
    {
        calls.push_back("Release");
        NullGfxDevice::ReleaseSharedTextureData(object);
    }
    void DeleteTexture(TextureID texture) override { calls.push_back("Delete " + std::to_string(texture)); }
    void SetTextureDebugLabel(TextureID, const char* label) override { calls.push_back(std::string("Label ") + label); }
    void RegisterNativeTexture(TextureID texture, void* native, int32_t dimension) override
    {
        calls.push_back("Native " + std::to_string(texture) + " " +
                        std::to_string(reinterpret_cast<uintptr_t>(native)) + " " + std::to_string(dimension));
    }
    void UnregisterNativeTexture(TextureID texture) override { calls.push_back("Unnative " + std::to_string(texture)); }
    // A surface's texture id stands for its native texture, plus 1000.
    void* GetNativeTexturePointer(TextureID texture) const override
    {
        return reinterpret_cast<void*>(uintptr_t(texture) + 1000);
    }

    static TextureUploadRecorder& Get() { return *static_cast<TextureUploadRecorder*>(GfxDeviceInstance()); }

    std::vector<Upload> uploads;
    // Cube uploads are recorded, then answered as refused.
    bool refuseCubes = false;
    std::vector<std::string> calls;
};

// Installs the recorder as the device of the rendering API for the test's lifetime.
class ScopedTextureUploadRecorder
{
public:
    explicit ScopedTextureUploadRecorder(TessalyRenderingAPI api = kRenderingAPIOpenGLES3)
        : m_Renderer(api == kRenderingAPIMetal ? kGfxRendererMetal : kGfxRendererOpenGLES3x)
    {
        SelectRenderingAPIForTest(api);
        RegisterGfxDeviceFactory(m_Renderer,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new TextureUploadRecorder(r); });
        CreateGfxDevice(0);
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.has2DArrayTextures = true;
        caps.has3DTextures = true;
        caps.hasCubemapArrays = true;
        caps.maxTextureSize = 4096;
        caps.maxCubemapSize = 4096;
        caps.maxTextureArraySlices = 256;
    }
    ~ScopedTextureUploadRecorder()
    {
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(m_Renderer, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }
    ScopedTextureUploadRecorder(const ScopedTextureUploadRecorder&) = delete;
    ScopedTextureUploadRecorder& operator=(const ScopedTextureUploadRecorder&) = delete;

private:
    GfxDeviceRenderer m_Renderer;
};
