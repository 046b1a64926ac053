#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

#include <gtest/gtest.h>
#include <png.h>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"

namespace glestest
{
namespace
{
// The main target's size.
constexpr int kMainTargetWidth = 80;
constexpr int kMainTargetHeight = 120;
// The device's framebuffer bindings: 0 draws, 1 reads.
constexpr int kDrawBinding = 0;

std::shared_ptr<ios::EAGLContext> s_Context;

bool MakeTestContextCurrent()
{
    return s_Context && ios::EAGLContext::SetCurrentContext(s_Context);
}

const GLESPlatformTable kTable = {
    &MakeTestContextCurrent,
    [] {},
    &MakeTestContextCurrent,
};

// After the last test the device deletes its GL objects on the test context, which is then released before
// it goes: EGL frees a context destroyed while current only once it is released, which at exit it never
// was. This runs at the last repeat's end, while the thread's current-context record still exists.
class GLESTestDeviceEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        if (++m_Runs < GTEST_FLAG_GET(repeat) || !s_Context)
            return;
        MakeTestContextCurrent();
        DestroyGfxDevice();
        ios::EAGLContext::SetCurrentContext(nullptr);
        s_Context.reset();
    }

private:
    int m_Runs = 0;
};
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new GLESTestDeviceEnvironment);
} // namespace

void EnsureGLESDevice()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    s_Context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ASSERT_NE(s_Context, nullptr);
    StartLinkedModule("tessaly_gfxdevice_gles");
    RegisterGLESPlatformTable(&kTable);
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    ASSERT_NE(CreateGfxDevice(0), nullptr);
}

const std::shared_ptr<ios::EAGLContext>& Context()
{
    return s_Context;
}

const GLESPlatformTable& PlatformTable()
{
    return kTable;
}

const Target& MainTarget()
{
    static const Target s_Target = []
    {
        EXPECT_TRUE(ios::EAGLContext::SetCurrentContext(s_Context));
        GLuint color = 0;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kMainTargetWidth, kMainTargetHeight);
        GLuint depth = 0;
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kMainTargetWidth, kMainTargetHeight);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        EngineGLESBindFramebuffer(kDrawBinding, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

        const RenderSurfaceDesc desc{kMainTargetWidth, kMainTargetHeight, 1, 1, 1};
        Target target;
        target.color = EngineGLESCreateRenderBufferSurface(nullptr, true, 0, color, GL_RGBA8, desc);
        target.depth = EngineGLESCreateRenderBufferSurface(nullptr, false, 0, depth, GL_DEPTH24_STENCIL8, desc);
        EngineGLESCreateRenderSurface(target.color, target.depth, 1);
        return target;
    }();
    EXPECT_TRUE(ios::EAGLContext::SetCurrentContext(s_Context));
    return s_Target;
}

GfxDeviceGLES* DrawIntoMainTarget()
{
    CreateBuiltinParamNames();
    EnsureGLESDevice();
    // A test before may have made another context current.
    EXPECT_TRUE(ios::EAGLContext::SetCurrentContext(s_Context));
    GfxDeviceGLES* device = GetGLESDevice();
    const Target& target = MainTarget();
    // The cache reset binds the context's defaults, so the targets come after it.
    device->ResetCachedState();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionDontCare));
    Matrix4x4f projection;
    projection.MakeOrthographic(0, float(target.color->width), 0, float(target.color->height), -1, 1);
    device->RecordViewMatrix(Matrix4x4f::identity);
    device->RecordProjectionMatrix(projection);
    return device;
}

std::vector<uint8_t> ReadBackMainTarget(GfxDeviceGLES& device)
{
    const RenderSurfaceBase& color = *MainTarget().color;
    std::vector<uint8_t> pixels(size_t(color.width) * size_t(color.height) * 4);
    EXPECT_TRUE(device.ReadbackPixels(0, 0, color.width, color.height, pixels.data()));
    return pixels;
}

void WriteMainTargetPNG(const std::string& path, const std::vector<uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kMainTargetWidth;
    image.height = kMainTargetHeight;
    image.format = PNG_FORMAT_RGBA;
    // Rows were read bottom-up: a negative stride writes them top-down.
    png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), -kMainTargetWidth * 4, nullptr);
}
} // namespace glestest
