#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Graphics/Texture.h"

class GfxDevice;
struct GraphicsCaps;
struct RenderSurfaceBase;
class ShaderPropertySheet;

// The texture that cameras, image effects and scripts render into: a description (size, formats,
// dimension, samples, mips) and, once created, the device surfaces made from it. The description can
// be changed only while no surface exists; loading only describes the target. It also switches the
// device's active render targets. Main thread only.
class RenderTexture : public Texture
{
    TESSALY_DECLARE_OBJECT_CLASS(RenderTexture)

public:
    static constexpr int32_t kClassID = 84;

    RenderTexture(MemLabel label, ObjectCreationMode creationMode);
    // Also when destroyed without clean-up: the surfaces are freed (the back buffer made active first
    // when they are bound) and the texture leaves the list, so no map entry or binding outlives it.
    ~RenderTexture() override;

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    size_t GetExtraMemoryBytes() const override { return size_t(ComputeMemorySize()); }

    // After the name: the size, samples, depth format before colour format, the three flags, padding
    // to 4, then the sampling settings.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void ApplySettings() override;
    int32_t GetDepthCompareMode() const override { return m_ShadowSamplingMode; }
    bool HasDepthFormat() const override { return IsDepthColorFormat(m_ColorFormat); }
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    TextureDimension GetTextureDimension() const override { return static_cast<TextureDimension>(m_Dimension); }
    // The slices: the volume depth of 3D and array targets, a cube's six faces, else 1.
    int32_t GetImageCount() const override;
    int32_t GetVRUsage() const override { return m_VRUsage; }
    // The surfaces are made from the description; there is no image to unload or reload.
    void UnloadFromGfxDevice(bool) override {}
    void ReloadToGfxDevice() override {}
    // The pixels live on the device only.
    bool ExtractImage(const ImageView&, BlitFilter, bool, int32_t) const override { return false; }

    // Each refuses with a message once the texture is created; the invalid values are refused first.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetColorFormat(int32_t format);
    void SetDepthFormat(int32_t format);
    void SetDimension(int32_t dimension);
    // Stored only in a linear project and for a format other than the device's default HDR one.
    void SetSRGB(bool sRGB);
    void SetVRUsage(int32_t usage);
    void SetAntiAliasing(int32_t samples);
    void SetGenerateMips(bool generate);
    // Stored only where the device can render into mips.
    void SetUseMipMap(bool useMipMap);
    void SetVolumeDepth(int32_t depth) { m_VolumeDepth = depth; }
    void SetRandomWrite(bool randomWrite) { m_RandomWrite = randomWrite; }
    void SetFullSizeViewport(bool fullSize);
    // The pool's flags: discardable surfaces, and the depth surface's own creation flag.
    void SetDiscardable(bool discardable) { m_Discardable = discardable; }
    bool IsDiscardable() const { return m_Discardable; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }
    // Only shadow-map textures take it.
    void SetShadowSamplingMode(int32_t mode);

    int32_t GetVolumeDepth() const { return m_VolumeDepth; }
    bool IsDepthTextureEnabled() const { return m_DepthTextureEnabled; }
    TextureID GetDepthTextureId() const { return m_DepthTexID; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceBase* GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthSurface; }
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }

    // Validates the description against the device and makes the surfaces, or adopts the given ones;
    // false, with one message, when the device cannot make them. A size the device refuses is halved
    // while both sides are powers of two.
    bool CreateIfNeeded(RenderSurfaceBase* adoptColor = nullptr, RenderSurfaceBase* adoptDepth = nullptr);
    // Frees the surfaces and keeps the description; the back buffer becomes active first when this is
    // the active target.
    void Release();
    void ReleaseSurfaces();
    static void ReleaseAll();
    void DiscardContents(bool color, bool depth);
    // The same for a texture, or for the back buffer when it is null.
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    void DiscardContentsIfCreated(bool color, bool depth);

    // Copies the rectangle of the current target into this texture's sampled surface, creating the
    // texture first and clipping the rectangle to it; each grab is counted in the device statistics.
    void GrabInto(int32_t x, int32_t y, int32_t width, int32_t height);
    // The same on a texture already created, the rectangle taken as it is; nothing without surfaces.
    void GrabRect(int32_t x, int32_t y, int32_t width, int32_t height);
    // Negative x or y move to 0 and shorten the size by as much; the size is cut to the texture's.
    void ClipRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;
    // Binds this texture under the name with scale (1, 1) and offset (0, 0).
    void SetGlobalTexture(ShaderPropertySheet& sheet, int32_t name) const;

    // Bytes of the surfaces the description makes, counted into the device's render-texture memory.
    int64_t ComputeMemorySize() const;
    void UpdateTexelSizeAndMips(bool mipmapped);
    // After loading: the description brought into the ranges creation accepts.
    void Sanitize();
    // Shaders read the sign of the texel height to tell whether the texture is upright.
    void SetTexelHeightSign(bool upright);
    bool NeedsProjectionFlip() const;

    // Null, or a texture that cannot be created, means the back buffer. Flags: bit 0 keeps the
    // viewport, bit 1 resolves the targets that stay, bits 2 and 3 do not load colour and depth.
    static void SetActiveTarget(RenderTexture* texture, int32_t mipLevel = 0, int32_t cubeFace = -1,
                                int32_t depthSlice = 0, uint32_t flags = 0);
    // Up to 8 colour surfaces (null entries are the back buffer) with the textures that own them.
    static void SetActiveTargets(int32_t colorCount, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                 RenderTexture* const* textures, int32_t mipLevel, int32_t cubeFace, int32_t depthSlice,
                                 uint32_t flags);
    // The texture owning the active colour surface, else the active depth surface; null for the back
    // buffer.
    static RenderTexture* GetActiveTarget(int32_t index = 0);

    static bool IsDepthColorFormat(int32_t format) { return format == 1 || format == 3; }

    // The stored description.
    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;

private:
    // CreateIfNeeded's parts: the size checked and halved to one the device takes, the format and
    // dimension checked against the device (each false after its message), the sample count the device
    // allows, the surfaces' flags, and the made surfaces counted, labelled and registered.
    bool FitSizeToDevice(GfxDevice& device, const GraphicsCaps& caps);
    bool IsSupportedDescription(const GraphicsCaps& caps) const;
    int32_t ChooseSampleCount(const GraphicsCaps& caps, int32_t format) const;
    uint32_t ColorSurfaceFlags(bool mipmapped, bool depthOnly) const;
    uint32_t DepthSurfaceFlags(TextureID depthId);
    void FinishCreation(GfxDevice& device, bool mipmapped);
    bool ReportIfCreated(const char* message) const;
    bool IsMipMapAllowed(bool requested) const;
    void LinkIntoList();
    void UnlinkFromList();

    int32_t m_VolumeDepth = 1;
    int32_t m_Dimension = kTexDim2D;
    int32_t m_ShadowSamplingMode = 2;
    int32_t m_VRUsage = 0;
    bool m_FullSizeViewport = false;
    bool m_RandomWrite = false;
    bool m_Discardable = false;
    bool m_DepthSurfaceFlag = false;
    bool m_FlipProjection = true;
    bool m_DepthTextureEnabled = false;
    TextureID m_DepthTexID = 0;
    RenderSurfaceBase* m_ColorSurface = nullptr;
    RenderSurfaceBase* m_ResolveSurface = nullptr;
    RenderSurfaceBase* m_DepthSurface = nullptr;
    int64_t m_MemoryBytes = 0;
    // The process-wide list of render textures.
    RenderTexture* m_Previous = nullptr;
    RenderTexture* m_Next = nullptr;
    bool m_Linked = false;
};
