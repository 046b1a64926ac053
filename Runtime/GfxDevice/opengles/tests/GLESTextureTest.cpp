#include "Runtime/GfxDevice/opengles/tests/GLESTextureTest.h"

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace glestest
{
void TextureTest::SetUp()
{
    EnsureGLESDevice();
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(Context()));
    device = GetGLESDevice();
}

void TextureTest::TearDown()
{
    EXPECT_TRUE(device->GL().CheckGLError("textures", __FILE__, __LINE__));
    for (TextureID id : made)
        device->DeleteTexture(id);
    // Framebuffers were bound behind the device's back.
    device->ResetCachedState();
}

TextureID TextureTest::Upload(int32_t format, const std::vector<uint8_t>& data, int width, int height, int mips)
{
    const TextureID id = device->AllocateTextureId();
    made.push_back(id);
    device->UploadTexture2D(
        id, TextureUpload2DDesc{kTexDim2D, data.data(), int64_t(data.size()), width, height, format, mips, 0, 0, 0});
    return id;
}

std::vector<uint8_t> TextureTest::ReadTexels(TextureID texture, int level, int x, int y, int width, int height,
                                             int layer)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    const GLuint name = device->FindTextureRecord(texture)->name;
    if (layer < 0)
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
    else
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, name, level, layer);
    // Bytes GL did not write stay at a value no test expects.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0xCD);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}
} // namespace glestest
