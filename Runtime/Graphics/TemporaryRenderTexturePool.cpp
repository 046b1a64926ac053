#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

#include <cstdlib>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CurrentCameraService.h"

namespace temporaryrendertexturepooldetail
{
TemporaryRenderTexturePool* s_Instance = nullptr;

constexpr int32_t kDefaultColorFormat = 7;
constexpr int32_t kDefaultHDRFormat = 9;
constexpr int32_t kLinearColorSpace = 1;
constexpr uint32_t kBuiltinHiddenFlags = 61;

bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// A size below 1 from the camera's: negative divides it, anything else takes it whole. Wide enough that
// the smallest int cannot overflow when negated.
int32_t SizeFromCamera(int32_t requested, int32_t cameraSize)
{
    if (requested >= 0)
        return cameraSize;
    return int32_t(int64_t(cameraSize) / -int64_t(requested));
}

bool SameSettings(const GLTextureSettings& a, const GLTextureSettings& b)
{
    return a.m_FilterMode == b.m_FilterMode && a.m_Aniso == b.m_Aniso && a.m_MipBias == b.m_MipBias &&
           a.m_WrapMode == b.m_WrapMode;
}
} // namespace temporaryrendertexturepooldetail

namespace pooldetail = temporaryrendertexturepooldetail;

RenderTexture* TemporaryRenderTexturePool::Acquire(int32_t width, int32_t height, int32_t depthFormat, int32_t format,
                                                   uint32_t flags, int32_t readWriteMode, int32_t vrUsage,
                                                   int32_t antiAliasing, int32_t filterMode)
{
    const int32_t defaultHDR =
        HasGfxDevice() ? GfxDeviceInstance()->ResolveDefaultHDRFormat() : pooldetail::kDefaultHDRFormat;
    if (format == pooldetail::kDefaultHDRFormat)
        format = defaultHDR;
    else if (format == pooldetail::kDefaultColorFormat && HasGfxDevice())
        format = GfxDeviceInstance()->ResolveDefaultColorFormat();
    const bool sRGB = readWriteMode != kReadWriteLinear && ActiveColorSpaceSetting() == pooldetail::kLinearColorSpace &&
                      format != defaultHDR;
    const bool cube = (flags & kCube) != 0;

    if (width < 1 || height < 1)
    {
        if (cube)
            return nullptr;
        CurrentCameraService* cameras = GetCurrentCameraService();
        if (cameras == nullptr || !cameras->HasCurrentCamera())
            return nullptr;
        int32_t cameraWidth = 0;
        int32_t cameraHeight = 0;
        cameras->GetCurrentCameraPixelSize(cameraWidth, cameraHeight);
        if (width < 1)
            width = pooldetail::SizeFromCamera(width, cameraWidth);
        if (height < 1)
            height = pooldetail::SizeFromCamera(height, cameraHeight);
    }
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    if (cube && (width != height || !pooldetail::IsPowerOfTwo(width)))
        return nullptr;

    TemporaryRenderTextureDesc desc;
    desc.depthFormat = depthFormat;
    desc.format = format;
    desc.dimension = cube ? kTexDimCube : kTexDim2D;
    desc.sRGB = sRGB ? 1 : 0;
    desc.vrUsage = vrUsage;
    desc.antiAliasing = antiAliasing;
    desc.depthSurfaceFlag = (flags & kDepthSurfaceFlag) != 0 ? 1 : 0;
    desc.width = width;
    desc.height = height;

    const bool discardable = (flags & kDiscardable) != 0;
    for (auto entry = m_Released.begin(); entry != m_Released.end(); ++entry)
    {
        RenderTexture* texture = entry->texture.Dereference();
        if (texture == nullptr || !(entry->desc == desc))
            continue;
        m_Lent.emplace(texture->GetInstanceID(), desc);
        m_Released.erase(entry);
        GLTextureSettings lent;
        lent.m_FilterMode = filterMode;
        lent.m_WrapMode = 1;
        lent.m_Aniso = 0;
        GLTextureSettings& settings = texture->GetSettings();
        if (!pooldetail::SameSettings(settings, lent))
        {
            settings = lent;
            texture->ApplySettings();
        }
        texture->SetDiscardable(discardable);
        if (discardable && texture->IsCreated())
            texture->DiscardContents(true, true);
        // A previous user may have marked it upside down.
        texture->SetTexelHeightSign(true);
        return texture;
    }

    ++m_CreatedCount;
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->ResetToDefaults();
    texture->SetHideFlags(pooldetail::kBuiltinHiddenFlags);
    texture->SetName(FormatToString("TempBuffer %d %ix%i", m_CreatedCount, width, height).c_str());
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(format);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(desc.dimension);
    texture->SetSRGB(sRGB);
    texture->SetVRUsage(vrUsage);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceFlag(desc.depthSurfaceFlag != 0);
    texture->SetDiscardable(discardable);
    texture->GetSettings().m_FilterMode = filterMode;
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (!discardable)
        texture->CreateIfNeeded();
    m_Lent.emplace(texture->GetInstanceID(), desc);
    return texture;
}

void TemporaryRenderTexturePool::Release(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const auto lent = m_Lent.find(texture->GetInstanceID());
    if (lent == m_Lent.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          texture->GetInstanceID());
        return;
    }
    m_Released.push_back(ReleasedEntry{lent->second, PPtr<RenderTexture>(texture), m_Tick});
    m_Lent.erase(lent);
}

void TemporaryRenderTexturePool::Update(int32_t maxAge)
{
    ++m_Tick;
    for (auto entry = m_Released.begin(); entry != m_Released.end();)
    {
        const int32_t age = m_Tick - entry->stamp;
        if (age <= maxAge && age >= 0)
        {
            ++entry;
            continue;
        }
        if (RenderTexture* texture = entry->texture.Dereference())
            Object::DestroyAndFree(texture);
        entry = m_Released.erase(entry);
    }
}

void TemporaryRenderTexturePool::Clear()
{
    for (const auto& [id, desc] : m_Lent)
    {
        if (RenderTexture* texture = PPtr<RenderTexture>(id).Dereference())
            Object::DestroyAndFree(texture);
    }
    m_Lent.clear();
    for (const ReleasedEntry& entry : m_Released)
    {
        if (RenderTexture* texture = entry.texture.Dereference())
            Object::DestroyAndFree(texture);
    }
    m_Released.clear();
}

TemporaryRenderTexturePool* CreateTemporaryRenderTexturePool()
{
    pooldetail::s_Instance = new TemporaryRenderTexturePool();
    return pooldetail::s_Instance;
}

void DestroyTemporaryRenderTexturePool()
{
    delete pooldetail::s_Instance;
    pooldetail::s_Instance = nullptr;
}

TemporaryRenderTexturePool* TemporaryRenderTexturePoolInstance()
{
    return pooldetail::s_Instance;
}

void UpdateTemporaryRenderTexturePool()
{
    if (pooldetail::s_Instance != nullptr)
        pooldetail::s_Instance->Update(TemporaryRenderTexturePool::kMaxFreeAge);
}
