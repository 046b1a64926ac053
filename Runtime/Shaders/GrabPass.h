#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

class GlobalShaderState;
class RenderTexture;
class ShaderPass;
struct RenderSurfaceBase;

// A grab made ready for a render job: the texture binding, the surface and rectangle to grab into.
struct PreparedGrab
{
    enum Flags : uint8_t
    {
        kUnnamed = 1,
        kGrabbed = 2,
    };

    explicit PreparedGrab(MemLabel label) : sheet(label) {}

    ShaderPropertySheet sheet;
    RenderSurfaceBase* colorSurface = nullptr;
    RectInt rect{};
    uint8_t flags = 0;
};

// The grabs one render job uses, by texture name, so that jobs never touch the shared grab lists.
class PreparedGrabSet
{
public:
    explicit PreparedGrabSet(MemLabel label) : m_Label(label) {}
    ~PreparedGrabSet();
    PreparedGrabSet(const PreparedGrabSet&) = delete;
    PreparedGrabSet& operator=(const PreparedGrabSet&) = delete;

    MemLabel GetLabel() const { return m_Label; }
    std::map<int32_t, PreparedGrab*>& Entries() { return m_Entries; }

private:
    MemLabel m_Label;
    std::map<int32_t, PreparedGrab*> m_Entries;
};

// The textures grab passes copy the screen into: one unnamed texture, replaced by every unnamed grab, and
// one texture per name, grabbed once per camera rendering. Used from the thread that renders the camera.
class GrabPass
{
public:
    static void GrabNow(const ShaderPass& pass, GlobalShaderState& context);
    static bool PrepareForJob(PreparedGrabSet& set, const ShaderPass& pass);
    static void UsePrepared(PreparedGrabSet& set, const ShaderPass& pass, GlobalShaderState& context);
    static void ReleasePreparedSet(PreparedGrabSet& set);
    // After a camera has rendered: every grab texture back to the pool.
    static void ReleaseFrameTextures();
    // At shut-down, when the pool is gone: the references are dropped, nothing is released.
    static void ForgetFrameTextures();
    // The unnamed grab texture's property, "_GrabTexture".
    static int32_t UnnamedTextureName();
};
