#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Image/ImageBlit.h"

struct ImageView;

// The abstract base of every GPU texture: its sampling settings, the device texture id it holds from
// construction to clean-up, and the process-wide texture settings. Each derived class transfers the
// name first and the sampling settings within its own fields. Main thread.
class Texture : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture)

public:
    static constexpr int32_t kClassID = 27;

    enum AnisotropicFilteringMode : int32_t
    {
        kAnisoDisabled = 0,
        kAnisoPerTexture = 1,
        kAnisoForcedOn = 2,
    };

    // Takes a device texture id when a device exists; without one (tools, tests of stored data) the id
    // stays 0 and settings reach no device.
    Texture(MemLabel label, ObjectCreationMode creationMode);

    void CleanupBeforeDestroy() override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    bool IsExcludedFlag() const override { return true; }

    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }

    // Each stores the value and applies the settings unless the value is already stored.
    void ApplyFilterMode(int32_t mode);
    void SetWrapMode(int32_t mode);
    void SetAnisoLevel(int32_t level);
    void SetUsageMode(int32_t mode);
    void SetStoredColorSpace(int32_t space);
    void SetStoredColorSpaceNoApply(int32_t space) { m_ColorSpace = space; }
    int32_t GetUsageMode() const { return m_UsageMode; }
    int32_t GetStoredColorSpace() const { return m_ColorSpace; }

    virtual void ApplySettings();
    // The id taken at construction; a class that keeps another id for the device answers that one
    // from GetDeviceTextureId.
    TextureID GetOwnTextureId() const { return m_TexID; }
    virtual TextureID GetDeviceTextureId() const { return m_TexID; }
    // The size of the data as the device holds it, which the sampler's power-of-two test reads.
    virtual int32_t GetGPUWidth() const { return GetWidth(); }
    virtual int32_t GetGPUHeight() const { return GetHeight(); }
    virtual void GetTexelSize(float* x, float* y) const
    {
        *x = m_TexelSizeX;
        *y = m_TexelSizeY;
    }
    virtual bool HasMipMap() const { return m_MipCount > 1; }
    virtual int32_t MipCount() const { return m_MipCount; }
    // 2 leaves the device's comparison state alone; 0 turns comparison on and 1 off.
    virtual int32_t GetDepthCompareMode() const { return 2; }
    virtual bool HasDepthFormat() const { return false; }
    virtual bool CanUseNonPowerOfTwoSize() const { return false; }
    virtual bool HasReloadableData() const { return true; }
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetImageCount() const { return 1; }
    virtual TextureDimension GetTextureDimension() const = 0;
    // Only render textures answer their VR usage; shaders read it beside the binding.
    virtual int32_t GetVRUsage() const { return 0; }
    virtual void UnloadFromGfxDevice(bool forceUnload) = 0;
    virtual void ReloadToGfxDevice() = 0;
    // A persistent texture whose file the persistent manager knows: its pixels can be read again.
    bool IsReloadableFromDisk() const;
    // Without pixels and not readable, a persistent texture is read again from its file; either way the
    // sampling settings it has now are kept and applied, and the answer is true. False, with nothing done,
    // while it has pixels or is readable: those are uploaded as they are.
    bool ReloadFromDisk(bool hasPixelData, bool readable);
    // Copies level 0 of the image (or, with pickLevel, the level nearest the destination's size) into
    // the destination with the filter; true when the destination was filled.
    virtual bool ExtractImage(const ImageView& destination, BlitFilter filter, bool pickLevel, int32_t image) const = 0;

    // The process-wide settings.
    static int32_t GetAnisotropicFilteringMode();
    // Sets the mode's limits and applies every loaded texture's settings; an equal mode does nothing
    // unless forced.
    static void SetAnisotropicFilteringMode(int32_t mode, bool force = false);
    static int32_t GetMasterTextureLimit();
    // The levels the master limit drops from a chain of levels starting at width x height: never more
    // than the chain holds beyond its first level, and never below 8 pixels on a side. Any thread.
    static int32_t MasterLimitLevelsToSkip(int32_t width, int32_t height, int32_t levels);
    // A new limit takes effect at each 2D texture's next upload; with reloadTextures the textures with
    // reloadable data are unloaded and reloaded at once. An equal limit does nothing.
    static void SetMasterTextureLimit(int32_t limit, bool reloadTextures);
    static void ReloadAll(bool unload, bool reload, bool forceUnload);

protected:
    // From the device, or before there is one from the counter the devices share: never 0.
    static TextureID NewTextureId();

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int32_t m_UsageMode = 0; // stored as "m_LightmapFormat"
    int32_t m_ColorSpace = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    int32_t m_MipCount = 1;
};
