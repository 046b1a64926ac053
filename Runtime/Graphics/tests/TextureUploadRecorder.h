#pragma once
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"

// A device that records the texture calls of array, volume and blit textures, installed for one test
// with texture arrays and volume textures supported.
class TextureUploadRecorder : public NullGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        const uint8_t* data;
        int64_t dataSize, sliceSize;
        int32_t width, height, depth, format, mipCount;
    };

    explicit TextureUploadRecorder(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}

    void UploadTexture2DArray(TextureID texture, const uint8_t* data, int64_t dataSize, int64_t sliceSize,
                              int32_t width, int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                              uint32_t) override
    {
        uploads.push_back({texture, data, dataSize, sliceSize, width, height, depth, format, mipCount});
    }
    void UploadTexture3D(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t) override
    {
        uploads.push_back({texture, data, dataSize, 0, width, height, depth, format, mipCount});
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
        caps.maxTextureSize = 4096;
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
