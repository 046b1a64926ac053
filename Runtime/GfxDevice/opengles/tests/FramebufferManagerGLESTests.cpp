#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int32_t kARGB32 = 0;
constexpr int32_t kDepth24 = 2;

GfxDeviceGLES& Device()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    GfxDeviceGLES& device = *GetGLESDevice();
    device.ResetCachedState();
    return device;
}

// A colour render texture of its own size, and a manager over the test context whose default framebuffer
// is the one bound when the test starts.
struct ManagerFixture
{
    explicit ManagerFixture(GfxDeviceGLES& device) : device(device), manager(device, device.GL())
    {
        const PerContextNameGLES bound = device.GL().GetFramebufferBinding(kGLFramebufferDraw);
        manager.SetDefaultFramebuffer(nullptr, nullptr, bound.name, bound.context);
    }
    ~ManagerFixture()
    {
        for (RenderSurfaceBase* surface : surfaces)
            device.DestroyRenderSurface(surface);
        device.GL().BindFramebuffer(kGLFramebufferDraw, manager.DefaultFramebuffer());
        device.GL().BindFramebuffer(kGLFramebufferRead, manager.DefaultFramebuffer());
        device.ResetCachedState();
    }
    RenderSurfaceBase* Color(int size)
    {
        surfaces.push_back(
            device.CreateRenderColorSurface(device.AllocateTextureId(), size, size, 1, 1, kTexDim2D, kARGB32, 0));
        return surfaces.back();
    }
    RenderSurfaceBase* Depth(int size)
    {
        surfaces.push_back(device.CreateRenderDepthSurface(0, size, size, 1, kTexDim2D, kDepth24, 0));
        return surfaces.back();
    }
    // Takes the surface out of the fixture's list once the test destroyed it itself.
    void Forget(RenderSurfaceBase* surface) { std::erase(surfaces, surface); }

    uint32_t PixelOf(PerContextNameGLES framebuffer)
    {
        device.GL().BindFramebuffer(kGLFramebufferRead, framebuffer);
        uint32_t pixel = 0;
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }

    GfxDeviceGLES& device;
    FramebufferManagerGLES manager;
    std::vector<RenderSurfaceBase*> surfaces;
};

constexpr uint32_t kOpaqueRed = 0xFF0000FF;
constexpr uint32_t kOpaqueBlue = 0xFFFF0000;
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// Records the attachment lists that reach glInvalidateFramebuffer.
std::vector<std::vector<GLenum>> s_Invalidated;
void RecordInvalidate(GLenum, GLsizei count, const GLenum* attachments)
{
    s_Invalidated.emplace_back(attachments, attachments + count);
}
} // namespace

TEST(FramebufferManagerGLES, TargetsBindLazilyAtThePassStart)
{
    GfxDeviceGLES& device = Device();
    ManagerFixture fixture(device);
    FramebufferManagerGLES& manager = fixture.manager;
    GLWrapperGLES& gl = device.GL();
    const RenderTargetSetup first = MakeRenderTargetSetup(fixture.Color(8), nullptr);
    const RenderTargetSetup second = MakeRenderTargetSetup(fixture.Color(16), fixture.Depth(16));
    // The framebuffers exist before counting starts: only binding is watched.
    const PerContextNameGLES firstFramebuffer = manager.Cache().GetOrCreateFramebuffer(first);
    const PerContextNameGLES secondFramebuffer = manager.Cache().GetOrCreateFramebuffer(second);
    manager.BeginPass();

    TESSALY_COUNT_GL_CALLS(gl, glBindFramebuffer);
    TESSALY_COUNT_GL_CALLS(gl, glViewport);
    manager.ActivateBinding(first);
    manager.ActivateBinding(second);
    manager.SetViewport({0, 0, 16, 16});
    EXPECT_EQ(glBindFramebufferCounter.calls + glViewportCounter.calls, 0);
    EXPECT_TRUE(manager.IsBindPending());

    manager.Clear(kClearColor | kClearDepth, kBlue, 0, 1.0f);
    EXPECT_EQ(glBindFramebufferCounter.calls, 1);
    EXPECT_EQ(std::get<1>(glBindFramebufferCounter.last), secondFramebuffer.name);
    EXPECT_EQ(glViewportCounter.calls, 1);
    EXPECT_EQ(std::get<2>(glViewportCounter.last), 16);
    manager.SetViewport({0, 0, 16, 16});
    manager.BeginPass();
    EXPECT_EQ(glViewportCounter.calls, 1);
    EXPECT_EQ(glBindFramebufferCounter.calls, 1);
    // Not bound: a viewport now is applied at once.
    manager.SetViewport({0, 0, 8, 8});
    EXPECT_EQ(glViewportCounter.calls, 2);

    EXPECT_EQ(fixture.PixelOf(secondFramebuffer), kOpaqueBlue);
    EXPECT_NE(fixture.PixelOf(firstFramebuffer), kOpaqueBlue);
    EXPECT_TRUE(gl.CheckGLError("lazy binding", __FILE__, __LINE__));
}

TEST(FramebufferManagerGLES, DestroyingTheActiveTargetFallsBackToTheDefaultFramebuffer)
{
    GfxDeviceGLES& device = Device();
    ManagerFixture fixture(device);
    FramebufferManagerGLES& manager = fixture.manager;
    RenderSurfaceBase* color = fixture.Color(8);
    manager.ActivateBinding(MakeRenderTargetSetup(color, nullptr));
    manager.BeginPass();
    const PerContextNameGLES target = manager.BoundFramebuffer();
    ASSERT_NE(target.name, manager.DefaultFramebuffer().name);

    LogCapture log;
    manager.DestroySurface(*static_cast<RenderSurfaceGLES*>(color), {});
    fixture.Forget(color);
    device.DeallocRenderSurface(color);
    EXPECT_EQ(log.Count("RenderTexture warning: Destroying active render texture. Switching to main context."), 1);
    EXPECT_EQ(glIsFramebuffer(target.name), GL_FALSE);
    EXPECT_EQ(manager.ActiveBinding().color[0], manager.DefaultBinding().color[0]);
    manager.BeginPass();
    EXPECT_EQ(device.GL().GetFramebufferBinding(kGLFramebufferDraw).name, manager.DefaultFramebuffer().name);

    // Destroying a surface nobody renders to says nothing.
    log.Clear();
    RenderSurfaceBase* idle = fixture.Color(8);
    manager.Cache().GetOrCreateFramebuffer(MakeRenderTargetSetup(idle, nullptr));
    manager.DestroySurface(*static_cast<RenderSurfaceGLES*>(idle), {});
    fixture.Forget(idle);
    device.DeallocRenderSurface(idle);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(manager.Cache().Count(), 1u); // the default framebuffer's entry
    EXPECT_TRUE(device.GL().CheckGLError("destroy", __FILE__, __LINE__));
}

TEST(FramebufferManagerGLES, AnotherContextsFramebuffersGoOnlyWhenItIsCurrentAgain)
{
    GfxDeviceGLES& device = Device();
    ManagerFixture current(device);
    // Stands for the manager of a context that is not current: it keeps its framebuffers until then.
    FramebufferManagerGLES other(device, device.GL());
    other.SetDefaultFramebuffer(nullptr, nullptr, current.manager.DefaultFramebuffer().name,
                                current.manager.DefaultFramebuffer().context);
    RenderSurfaceBase* color = current.Color(8);
    RenderSurfaceBase* depth = current.Depth(8);
    const RenderTargetSetup pair = MakeRenderTargetSetup(color, depth);
    other.ActivateBinding(pair);
    other.BeginPass();
    const PerContextNameGLES othersFramebuffer = other.ActiveFramebuffer();
    other.BindBinding(FramebufferManagerGLES::kDefaultBinding);
    current.manager.ActivateBinding(pair);

    FramebufferManagerGLES* others[] = {&other};
    current.manager.DestroySurface(*static_cast<RenderSurfaceGLES*>(color), others);
    current.Forget(color);
    device.DeallocRenderSurface(color);
    EXPECT_EQ(glIsFramebuffer(othersFramebuffer.name), GL_TRUE);
    EXPECT_EQ(other.ActiveBinding().colorCount, 0);
    EXPECT_EQ(other.ActiveBinding().depth, depth);
    EXPECT_EQ(other.DeferredDeletionCount(), 1u);
    // A later deletion of a surface it does not render to leaves its pending rebind in place.
    RenderSurfaceBase* unrelated = current.Color(8);
    current.manager.DestroySurface(*static_cast<RenderSurfaceGLES*>(unrelated), others);
    current.Forget(unrelated);
    device.DeallocRenderSurface(unrelated);

    other.ResetToDefault(nullptr, nullptr);
    EXPECT_EQ(glIsFramebuffer(othersFramebuffer.name), GL_FALSE);
    EXPECT_EQ(other.DeferredDeletionCount(), 0u);
    EXPECT_EQ(other.ActiveBinding().color[0], other.DefaultBinding().color[0]);
    EXPECT_TRUE(device.GL().CheckGLError("deferred deletions", __FILE__, __LINE__));
}

TEST(FramebufferManagerGLES, DiscardsInvalidateTheirAttachments)
{
    GfxDeviceGLES& device = Device();
    if (!GetGraphicsCapsGLES().hasInvalidateFramebuffer)
        GTEST_SKIP() << "the context cannot invalidate framebuffers";
    ManagerFixture fixture(device);
    FramebufferManagerGLES& manager = fixture.manager;
    GLWrapperGLES& gl = device.GL();
    auto* const real = gl.gl.glInvalidateFramebuffer;
    gl.gl.glInvalidateFramebuffer = &RecordInvalidate;
    s_Invalidated.clear();

    // The window system's framebuffer names its buffers, not attachments.
    RenderSurfaceGLES windowColor{};
    windowColor.width = windowColor.height = 8;
    windowColor.samples = 1;
    windowColor.dimension = kTexDim2D;
    windowColor.isColor = windowColor.isBackBuffer = 1;
    RenderSurfaceGLES windowDepth = windowColor;
    windowDepth.isColor = 0;
    windowDepth.formatRow = static_cast<int32_t>(gl.Tables().DepthFormatRow(kDepth24));
    manager.SetDefaultSurfaces(windowColor, windowDepth, 0, gl.GetCurrentContext());
    manager.UseBinding(FramebufferManagerGLES::kDefaultBinding, false);
    manager.BeginPass();
    manager.InvalidateDefaultDepthStencil();
    ASSERT_EQ(s_Invalidated.size(), 1u);
    EXPECT_EQ(s_Invalidated[0], (std::vector<GLenum>{GL_DEPTH, GL_STENCIL}));
    manager.MarkDiscard(*manager.ActiveBinding().color[0]);
    manager.ActivateBinding(MakeRenderTargetSetup(fixture.Color(8), nullptr));
    ASSERT_EQ(s_Invalidated.size(), 2u);
    EXPECT_EQ(s_Invalidated[1], (std::vector<GLenum>{GL_COLOR}));

    // A framebuffer object names its attachments; a surface outside the binding is not discarded.
    manager.BeginPass();
    RenderSurfaceBase* elsewhere = fixture.Color(8);
    manager.MarkDiscard(*elsewhere);
    EXPECT_EQ(elsewhere->storeAction, 0);
    manager.MarkDiscard(*manager.ActiveBinding().color[0]);
    manager.UseBinding(FramebufferManagerGLES::kDefaultBinding, false);
    ASSERT_EQ(s_Invalidated.size(), 3u);
    EXPECT_EQ(s_Invalidated[2], (std::vector<GLenum>{GL_COLOR_ATTACHMENT0}));
    gl.gl.glInvalidateFramebuffer = real;
}

TEST(FramebufferManagerGLES, TilersClearDontCareTargetsUnlessAFullClearFollows)
{
    struct Case
    {
        RectInt viewport;
        int clears;
    };
    const Case cases[] = {{{0, 0, 8, 8}, 1}, {{0, 0, 4, 4}, 2}};
    GfxDeviceGLES& device = Device();
    const bool saved = GetGraphicsCapsGLES().isPowerVROrMali;
    GetGraphicsCapsGLES().isPowerVROrMali = true;
    for (const Case& c : cases)
    {
        ManagerFixture fixture(device);
        FramebufferManagerGLES& manager = fixture.manager;
        RenderSurfaceBase* color = fixture.Color(8);
        manager.Cache().GetOrCreateFramebuffer(MakeRenderTargetSetup(color, nullptr));
        TESSALY_COUNT_GL_CALLS(device.GL(), glClear);
        color->loadAction = kLoadActionDontCare;
        manager.ActivateBinding(MakeRenderTargetSetup(color, nullptr));
        manager.SetViewport(c.viewport);
        device.GL().Disable(kGLCapScissorTest);
        manager.Clear(kClearColor, kRed, 0, 1.0f);
        EXPECT_EQ(glClearCounter.calls, c.clears) << c.viewport.width;
        EXPECT_EQ(color->loadAction, kLoadActionLoad);
        EXPECT_EQ(fixture.PixelOf(manager.BoundFramebuffer()), kOpaqueRed);
    }
    GetGraphicsCapsGLES().isPowerVROrMali = saved;
}

TEST(FramebufferManagerGLES, RenderedMipMappedSurfacesGetTheirMipsAtTheNextPass)
{
    GfxDeviceGLES& device = Device();
    ManagerFixture fixture(device);
    FramebufferManagerGLES& manager = fixture.manager;
    constexpr uint32_t kAutoMips = 0x80 | kSurfaceMipMaps;
    RenderSurfaceBase* mipmapped =
        device.CreateRenderColorSurface(device.AllocateTextureId(), 8, 8, 1, 1, kTexDim2D, kARGB32, kAutoMips);
    fixture.surfaces.push_back(mipmapped);
    RenderSurfaceBase* plain = fixture.Color(8);
    TESSALY_COUNT_GL_CALLS(device.GL(), glGenerateMipmap);

    manager.ActivateBinding(MakeRenderTargetSetup(mipmapped, nullptr));
    manager.BeginPass();
    EXPECT_TRUE(device.PendingMipmaps().Contains(mipmapped));
    EXPECT_EQ(glGenerateMipmapCounter.calls, 0);
    manager.ActivateBinding(MakeRenderTargetSetup(plain, nullptr));
    manager.BeginPass();
    EXPECT_EQ(glGenerateMipmapCounter.calls, 1);
    EXPECT_EQ(device.PendingMipmaps().Count(), 0u);

    // Activating a context generates them too.
    device.PendingMipmaps().Add(mipmapped);
    device.SetActiveContext(reinterpret_cast<void*>(uintptr_t(1)));
    EXPECT_EQ(glGenerateMipmapCounter.calls, 2);
    EXPECT_EQ(device.PendingMipmaps().Count(), 0u);

    // A destroyed surface leaves the list, however often it was queued.
    manager.ActivateBinding(MakeRenderTargetSetup(mipmapped, nullptr));
    manager.BeginPass();
    device.PendingMipmaps().Add(mipmapped);
    manager.DestroySurface(*static_cast<RenderSurfaceGLES*>(mipmapped), {});
    fixture.Forget(mipmapped);
    device.DeallocRenderSurface(mipmapped);
    EXPECT_EQ(device.PendingMipmaps().Count(), 0u);
    EXPECT_TRUE(device.GL().CheckGLError("pending mip maps", __FILE__, __LINE__));
}
