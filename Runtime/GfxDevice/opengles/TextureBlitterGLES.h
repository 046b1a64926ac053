#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceGLES;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

// Copies a 2D texture into the device's current render target with one full-screen triangle. Variant 0
// writes alpha 1 (the copy to the system surface); variant 1 keeps the texture's alpha (copies between
// render surfaces that a framebuffer blit cannot make); variant 2 writes a depth texture's values as the
// target's depth (OpenGL ES 3 only). With sRGB, linear colour is converted on the way. Device thread only.
class TextureBlitterGLES
{
public:
    static constexpr int kDepthCopyVariant = 2;

    TextureBlitterGLES() = default;
    TextureBlitterGLES(const TextureBlitterGLES&) = delete;
    TextureBlitterGLES& operator=(const TextureBlitterGLES&) = delete;

    // True when the program exists; made on the first call only. False, with the driver's log reported,
    // when the program does not link: such a blitter draws nothing until Init succeeds.
    bool Init(GfxDeviceGLES& device, int variant, bool sRGB);
    void Destroy(GfxDeviceGLES& device);

    void Blit(GfxDeviceGLES& device, TextureID texture);
    // uvOffsetAndScale: offset x, y and scale x, y of the texture coordinates.
    void BlitWithRect(GfxDeviceGLES& device, TextureID texture, const float uvOffsetAndScale[4]);
    // Copies the source rectangle of a texture of the given size into the destination rectangle of the
    // target; viewport and scissor are as before afterwards.
    void BlitRegion(GfxDeviceGLES& device, int sourceWidth, int sourceHeight, TextureID texture, int sourceX,
                    int sourceY, int sourceW, int sourceH, int destX, int destY, int destW, int destH);

    GLuint Program() const { return m_Program; }

private:
    GLuint m_Program = 0;
    GLuint m_VertexBuffer = 0;
    GLuint m_IndexBuffer = 0;
    GLint m_TextureLocation = -1;
    GLint m_OffsetScaleLocation = -1;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;
    const DeviceBlendState* m_BlendState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;
};

// The process-wide blitter of the shell's copy into the system colour surface before presenting:
// variant 0, converting to sRGB when the colour space is linear and GL reads and writes sRGB. Made on
// first use.
TextureBlitterGLES& SharedTextureBlitter(GfxDeviceGLES& device);
// Deletes its GL objects (a context of the device must be current) and empties the record; the device's
// destructor calls it.
void DestroySharedTextureBlitter(GfxDeviceGLES& device);
// Empties the record without GL calls, for a device going without a context: the objects go with it.
void ForgetSharedTextureBlitter();
