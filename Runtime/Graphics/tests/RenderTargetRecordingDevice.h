#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/CurrentCameraService.h"

// A device that keeps the render targets it is given, as a real one answers for its active targets, and
// records the viewports, resolves, discards, grabs and sampling settings asked of it. Its back buffer is 64×48.
class RenderTargetRecordingDevice : public NullGfxDevice
{
public:
    explicit RenderTargetRecordingDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer)
    {
        m_Surfaces.backBufferColor = AllocRenderSurface(true);
        m_Surfaces.backBufferDepth = AllocRenderSurface(false);
        for (RenderSurfaceBase* surface : {m_Surfaces.backBufferColor, m_Surfaces.backBufferDepth})
        {
            surface->isBackBuffer = 1;
            surface->width = 64;
            surface->height = 48;
        }
        bound = SingleTargetSetup(m_Surfaces.backBufferColor, m_Surfaces.backBufferDepth, kLoadActionLoad);
    }
    void FreeTextureId(TextureID texture) override
    {
        freedTextureIds.push_back(texture);
        NullGfxDevice::FreeTextureId(texture);
    }
    ~RenderTargetRecordingDevice() override
    {
        DeallocRenderSurface(m_Surfaces.backBufferColor);
        DeallocRenderSurface(m_Surfaces.backBufferDepth);
    }

    void SetRenderTargets(const RenderTargetSetup& setup) override { bound = setup; }
    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override
    {
        return index < bound.colorCount ? bound.color[index] : nullptr;
    }
    RenderSurfaceBase* GetActiveDepthSurface() const override { return bound.depth; }
    int32_t GetActiveColorSurfaceCount() const override { return bound.colorCount; }
    void SetViewport(const RectInt& rect) override { viewport = rect; }
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override
    {
        resolves.push_back({source, destination});
    }
    void DiscardSurfaceContents(RenderSurfaceBase* surface) override { discards.push_back(surface); }
    void SetTextureSamplingParams(TextureID texture, const TextureSamplingDesc&) override
    {
        samplingTextures.push_back(texture);
    }
    bool GrabIntoRenderTexture(RenderSurfaceBase* destination, RenderSurfaceBase*, int x, int y, int width,
                               int height) override
    {
        grabs.push_back({destination, {x, y, width, height}});
        return true;
    }
    bool IsRenderTextureSizeSupported(int32_t width, int32_t height, int32_t format, int32_t depthFormat) const override
    {
        ++sizeQueries;
        return !refusesEverySize && NullGfxDevice::IsRenderTextureSizeSupported(width, height, format, depthFormat);
    }

    struct Resolve
    {
        RenderSurfaceBase* source;
        RenderSurfaceBase* destination;
    };
    struct Grab
    {
        RenderSurfaceBase* destination;
        RectInt rect;
    };
    std::vector<TextureID> freedTextureIds;
    RenderTargetSetup bound{};
    RectInt viewport{-1, -1, -1, -1};
    std::vector<Resolve> resolves;
    std::vector<Grab> grabs;
    std::vector<RenderSurfaceBase*> discards;
    std::vector<TextureID> samplingTextures;
    bool refusesEverySize = false;
    mutable int sizeQueries = 0;
};

// The camera that renders now, of a fixed pixel rectangle.
class FakeCurrentCamera : public CurrentCameraService
{
public:
    bool HasCurrentCamera() override { return true; }
    void GetCurrentCameraPixelSize(int32_t& width, int32_t& height) override
    {
        width = rect.width;
        height = rect.height;
    }
    bool CurrentCameraUsesPixelRectViewport() override { return usesPixelRect; }
    RectInt ComputeCurrentCameraPixelRect() override { return rect; }
    Camera* GetCurrentCameraView(Matrix4x4f&) override { return nullptr; }
    void ForgetRenderTexture(RenderTexture&) override {}
    void ForgetRenderSurface(RenderSurfaceBase*, RenderTexture&) override {}

    RectInt rect{0, 0, 1024, 768};
    bool usesPixelRect = false;
};

// The recording device made the process's device, with caps of a device that renders 2D targets of
// power-of-two and other sizes up to 2048 in colour format 0. The camera, registered by the tests that
// need one, outlives the objects, whose destruction tells the cameras.
class RenderTargetDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new RenderTargetRecordingDevice(r); });
        device = static_cast<RenderTargetRecordingDevice*>(CreateGfxDevice(0));
        ASSERT_NE(device, nullptr);
        GraphicsCaps& caps = *GraphicsCapsInstance();
        m_SavedCaps = caps;
        caps.maxRenderTextureSize = 2048;
        caps.npotRenderTextureLevel = 2;
        caps.hasRenderTextureMipmaps = true;
        caps.supportsRenderTextureFormat[0] = true;
        caps.hasMultisampling = false;
    }
    void TearDown() override
    {
        for (Object* object : objects)
            Object::DestroyAndFree(object);
        SetCurrentCameraService(nullptr);
        *GraphicsCapsInstance() = m_SavedCaps;
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    template <class T> T& Make()
    {
        auto* object =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        objects.push_back(object);
        return *object;
    }

    RenderTargetRecordingDevice* device = nullptr;
    FakeCurrentCamera camera;
    std::vector<Object*> objects;

private:
    GraphicsCaps m_SavedCaps;
};
