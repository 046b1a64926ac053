#include "Runtime/Graphics/Texture.h"

#include <algorithm>
#include <atomic>

#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxIdCounters.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/TextureSizes.h"

ClassTypeRecord Texture::s_TypeRecord;

namespace
{
int32_t s_AnisoMode = Texture::kAnisoPerTexture;
constexpr int32_t kForcedMinAniso = 9;
constexpr int32_t kForcedMaxAniso = 16;
// Read by the thread that uploads streamed textures.
std::atomic<int32_t> s_MasterTextureLimit{0};

template <class Function> void ForEachLoadedTexture(Function function)
{
    dynamic_array<Object*> textures(kMemTempAlloc);
    Object::FindObjectsOfType(&Texture::s_TypeRecord, textures, false);
    for (Object* object : textures)
        function(*static_cast<Texture*>(object));
}

// Procedural textures are left to their materials' reload: the plain passes would drop a placeholder
// for good and spend a readable copy as if it were baked data.
template <class Function> void ForEachReloadableTexture(Function function)
{
    SubstanceSystemService* substance = GetSubstanceSystemService();
    ForEachLoadedTexture(
        [&](Texture& texture)
        {
            if (substance == nullptr || !substance->IsProceduralTexture(texture))
                function(texture);
        });
}

void ReloadProceduralTextures(bool unload, bool reload)
{
    if (SubstanceSystemService* substance = GetSubstanceSystemService())
        substance->ReloadProceduralMaterials(unload, reload);
}
} // namespace

void Texture::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Texture>(&NamedObject::s_TypeRecord, kClassID, "Texture", "", true);
    registration.staticInitialize = &TextureInstanceMap::Create;
    registration.staticCleanup = &TextureInstanceMap::Destroy;
    GetTypeRegistry().RegisterClass(registration);
}

Texture::Texture(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode)
{
    m_TexID = NewTextureId();
}

TextureID Texture::NewTextureId()
{
    // A texture made before the device still needs an id of its own to be uploaded under once the device
    // exists; the devices draw theirs from the same counter.
    return HasGfxDevice() ? GfxDeviceInstance()->AllocateTextureId() : GfxIdCounters::NextTextureId();
}

void Texture::CleanupBeforeDestroy()
{
    TextureInstanceMap::Unregister(m_TexID);
    if (m_TexID != 0 && HasGfxDevice())
        GfxDeviceInstance()->FreeTextureId(m_TexID);
    m_TexID = 0;
    NamedObject::CleanupBeforeDestroy();
}

void Texture::CheckConsistency()
{
    NamedObject::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::ResetToDefaults()
{
    NamedObject::ResetToDefaults();
    m_UsageMode = 0;
    m_ColorSpace = 0;
}

void Texture::ApplyFilterMode(int32_t mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int32_t mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int32_t level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetUsageMode(int32_t mode)
{
    if (m_UsageMode == mode)
        return;
    m_UsageMode = mode;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int32_t space)
{
    if (m_ColorSpace == space)
        return;
    m_ColorSpace = space;
    ApplySettings();
}

void Texture::ApplySettings()
{
    const bool nonPowerOfTwo = !IsPowerOfTwoSize(GetGPUWidth()) || !IsPowerOfTwoSize(GetGPUHeight());
    m_TextureSettings.Apply(GetDeviceTextureId(), GetTextureDimension(), HasMipMap(), GetDepthCompareMode(),
                            nonPowerOfTwo);
}

bool Texture::IsReloadableFromDisk() const
{
    PersistentManagerService* files = GetPersistentManagerService();
    return IsPersistent() && files != nullptr && files->IsObjectOnDisk(GetInstanceID());
}

bool Texture::ReloadFromDisk(bool hasPixelData, bool readable)
{
    if (hasPixelData || readable)
        return false;
    // The read brings the stored settings back; the ones set since then win.
    const GLTextureSettings settings = m_TextureSettings;
    if (IsPersistent())
        if (PersistentManagerService* files = GetPersistentManagerService())
            files->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
    return true;
}

int32_t Texture::GetAnisotropicFilteringMode()
{
    return s_AnisoMode;
}

void Texture::SetAnisotropicFilteringMode(int32_t mode, bool force)
{
    if (s_AnisoMode == mode && !force)
        return;
    s_AnisoMode = mode;
    if (mode == kAnisoDisabled)
        SetAnisoLimits(1, 1);
    else if (mode == kAnisoForcedOn)
        SetAnisoLimits(kForcedMinAniso, kForcedMaxAniso);
    else
        SetAnisoLimits(1, kForcedMaxAniso);
    ForEachLoadedTexture([](Texture& texture) { texture.ApplySettings(); });
}

int32_t Texture::GetMasterTextureLimit()
{
    return s_MasterTextureLimit.load(std::memory_order_relaxed);
}

int32_t Texture::MasterLimitLevelsToSkip(int32_t width, int32_t height, int32_t levels)
{
    int32_t skip = std::min(GetMasterTextureLimit(), levels - 1);
    while (skip >= 1 && ((width >> skip) < 8 || (height >> skip) < 8))
        skip--;
    return std::max(skip, 0);
}

void Texture::SetMasterTextureLimit(int32_t limit, bool reloadTextures)
{
    if (s_MasterTextureLimit.exchange(limit, std::memory_order_relaxed) == limit)
        return;
    if (!reloadTextures)
        return;
    ForEachReloadableTexture(
        [](Texture& texture)
        {
            if (!texture.HasReloadableData())
                return;
            texture.UnloadFromGfxDevice(false);
            texture.ReloadToGfxDevice();
        });
    ReloadProceduralTextures(true, true);
    Sprite::InvalidateAllUVs();
}

void Texture::ReloadAll(bool unload, bool reload, bool forceUnload)
{
    ForEachReloadableTexture(
        [&](Texture& texture)
        {
            if (unload)
                texture.UnloadFromGfxDevice(forceUnload);
            if (reload)
                texture.ReloadToGfxDevice();
        });
    ReloadProceduralTextures(unload, reload);
    if (reload)
        Sprite::InvalidateAllUVs();
}
