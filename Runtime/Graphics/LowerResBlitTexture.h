#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"

class GfxDevice;

// A texture without pixels of its own: it lends its id to a render surface the device already has, so
// that the surface the engine rendered into (which may be smaller than the display) can be drawn onto
// the system's surface with an ordinary textured blit. Not registered as a class of its own: it answers
// the Texture record and has no stored form. The screen manager keeps the one instance. Main thread.
class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemLabel label, ObjectCreationMode creationMode);

    // Builds, registers, resets and wakes a new instance under the label.
    static LowerResBlitTexture* Create(AwakeMode awakeMode, MemLabel label);

    // The id goes back to nobody: it was only ever lent.
    void CleanupBeforeDestroy() override;
    // The blit owns the sampling state.
    void ApplySettings() override {}
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    TextureDimension GetTextureDimension() const override { return kTexDim2D; }
    // The surface belongs to the shell: reloading textures leaves it alone.
    void UnloadFromGfxDevice(bool) override {}
    void ReloadToGfxDevice() override {}
    bool ExtractImage(const ImageView&, BlitFilter, bool, int32_t) const override { return false; }

    // Points the texture at the surface before every present, on the device that draws the copy: its
    // size, a texel size whose rows run downward under Metal, and the id associated with the surface's
    // platform texture in the device, replacing the previous surface.
    void AttachSurface(GfxDevice& device, const RenderSurfaceBase& surface, void* nativeTexture);

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
