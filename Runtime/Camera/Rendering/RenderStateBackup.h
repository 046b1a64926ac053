#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

class GfxDevice;
class ShaderPropertySheet;

// The device and camera state a render from a script saves and puts back, so that it leaves the
// frame it runs in as it found it: targets, viewport, scissor, matrices, the current camera and the
// global depth textures. Objects are kept by instance id, since the render's scripts may destroy them.
// Main thread.
class RenderStateBackup
{
public:
    RenderStateBackup(GfxDevice& device, const ShaderPropertySheet& globals);
    // The current camera (its set-up again, without copying its target afresh), then the active target and the device
    // state; the world clip planes follow the restored matrices.
    void Restore(GfxDevice& device, ShaderPropertySheet& globals) const;

private:
    // One global texture property's binding, or its absence.
    struct TextureBinding
    {
        bool present = false;
        uint32_t texture = 0;
        int32_t dimension = 0;
        int32_t vrUsage = 0;
    };
    static TextureBinding SaveTexture(const ShaderPropertySheet& globals, int32_t name);
    static void RestoreTexture(ShaderPropertySheet& globals, int32_t name, const TextureBinding& binding);

    RectInt m_Viewport = {};
    RectInt m_Scissor = {};
    int32_t m_ActiveTarget = 0;
    int32_t m_CurrentCamera = 0;
    bool m_SRGBWrite = false;
    bool m_ScissorEnabled = false;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    TextureBinding m_DepthTexture;
    TextureBinding m_DepthNormalsTexture;
};
