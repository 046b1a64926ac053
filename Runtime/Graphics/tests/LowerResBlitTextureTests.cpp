#include <gtest/gtest.h>

#include <string>

#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"

namespace
{
RenderSurfaceBase Surface(TextureID texture, int32_t width, int32_t height)
{
    RenderSurfaceBase surface{};
    surface.textureId = texture;
    surface.width = width;
    surface.height = height;
    surface.depth = 1;
    surface.isColor = 1;
    return surface;
}

TEST(LowerResBlitTexture, AttachingLendsTheIdToTheSurfaceWithTheBackendsRowDirection)
{
    const struct
    {
        TessalyRenderingAPI api;
        float texelY;
    } cases[] = {{kRenderingAPIOpenGLES3, 1.0f / 360.0f}, {kRenderingAPIMetal, -1.0f / 360.0f}};
    for (const auto& c : cases)
    {
        const ScopedTextureUploadRecorder device(c.api);
        TextureUploadRecorder& recorder = TextureUploadRecorder::Get();
        LowerResBlitTexture* texture =
            LowerResBlitTexture::Create(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
        const std::string id = std::to_string(texture->GetDeviceTextureId());
        GfxDevice& gfx = *GfxDeviceInstance();
        texture->AttachSurface(gfx, Surface(7, 320, 180), gfx.GetNativeTexturePointer(7));
        texture->AttachSurface(gfx, Surface(9, 640, 360), gfx.GetNativeTexturePointer(9));
        EXPECT_EQ(texture->GetWidth(), 640);
        EXPECT_EQ(texture->GetHeight(), 360);
        float x, y;
        texture->GetTexelSize(&x, &y);
        EXPECT_FLOAT_EQ(x, 1.0f / 640.0f);
        EXPECT_FLOAT_EQ(y, c.texelY);
        ASSERT_EQ(recorder.calls.size(), 2u);
        EXPECT_EQ(recorder.calls[1], "Native " + id + " 1009 2");

        // Reloading every texture leaves the lent id and the surface alone.
        Texture::ReloadAll(true, true, true);
        EXPECT_EQ(recorder.calls.size(), 2u);
        EXPECT_EQ(texture->GetWidth(), 640);

        texture->CleanupBeforeDestroy();
        Object::DestroyAndFree(texture);
        EXPECT_EQ(recorder.calls.back(), "Unnative " + id);
        EXPECT_TRUE(recorder.uploads.empty());
    }
}
} // namespace
