#include "Runtime/Shaders/GrabPass.h"

#include <new>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GrabTextureService.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace grabpassdetail
{
constexpr const char* kGrabTextureName = "GrabPass Temp";
constexpr int32_t kDefaultFormat = 7;
constexpr int32_t kDefaultHDRFormat = 9;

RenderTexture* s_UnnamedTexture = nullptr;
std::vector<std::pair<int32_t, RenderTexture*>> s_NamedTextures;

int32_t TextureNameOf(const ShaderPass& pass)
{
    return pass.GetGrabTextureName() != -1 ? pass.GetGrabTextureName() : GrabPass::UnnamedTextureName();
}

RenderTexture* NewTexture(GrabTextureService& service, const RectInt& rect, bool grabNow)
{
    const int32_t format = service.CameraRendersHDR() ? kDefaultHDRFormat : kDefaultFormat;
    RenderTexture* texture = service.GetTemporary(rect.width, rect.height, format, kGrabTextureName);
    if (texture != nullptr && grabNow)
        service.GrabInto(texture, rect);
    return texture;
}

RenderTexture* Acquire(GrabTextureService& service, int32_t name, bool unnamed, bool grabNow, bool* alreadyGrabbed)
{
    *alreadyGrabbed = false;
    const RectInt rect = service.GrabRect();
    if (unnamed)
    {
        if (s_UnnamedTexture != nullptr)
            service.ReleaseTemporary(s_UnnamedTexture);
        s_UnnamedTexture = NewTexture(service, rect, grabNow);
        return s_UnnamedTexture;
    }
    for (const auto& [grabName, texture] : s_NamedTextures)
    {
        if (grabName == name)
        {
            *alreadyGrabbed = true;
            return texture;
        }
    }
    RenderTexture* texture = NewTexture(service, rect, grabNow);
    if (texture != nullptr)
        s_NamedTextures.emplace_back(name, texture);
    return texture;
}

// The whole grabbed texture, with its texel size and HDR decode values.
void SetBinding(ShaderPropertySheet& sheet, int32_t name, const Texture* texture)
{
    constexpr float kScale[2] = {1.0f, 1.0f};
    constexpr float kOffset[2] = {0.0f, 0.0f};
    sheet.SetTextureValueScaleOffset(name, texture, kScale, kOffset);
}
} // namespace grabpassdetail

PreparedGrabSet::~PreparedGrabSet()
{
    GrabPass::ReleasePreparedSet(*this);
}

int32_t GrabPass::UnnamedTextureName()
{
    static const int32_t s_Name = FastPropertyName::IdFromName("_GrabTexture");
    return s_Name;
}

void GrabPass::GrabNow(const ShaderPass& pass, GlobalShaderState& context)
{
    using namespace grabpassdetail;
    GrabTextureService* service = GetGrabTextureService();
    if (service == nullptr || !service->HasCurrentCamera())
        return;
    const int32_t name = TextureNameOf(pass);
    bool alreadyGrabbed;
    RenderTexture* texture = Acquire(*service, name, pass.GetGrabTextureName() == -1, true, &alreadyGrabbed);
    if (texture != nullptr)
        SetBinding(context.properties, name, service->AsTexture(texture));
}

bool GrabPass::PrepareForJob(PreparedGrabSet& set, const ShaderPass& pass)
{
    using namespace grabpassdetail;
    const int32_t name = TextureNameOf(pass);
    if (set.Entries().count(name) != 0)
        return true;
    GrabTextureService* service = GetGrabTextureService();
    if (service == nullptr || !service->HasCurrentCamera())
        return false;
    const bool unnamed = pass.GetGrabTextureName() == -1;
    bool alreadyGrabbed;
    RenderTexture* texture = Acquire(*service, name, unnamed, false, &alreadyGrabbed);
    RenderSurfaceBase* surface = texture != nullptr ? service->ColorSurfaceOf(texture) : nullptr;
    if (surface == nullptr)
        return false;
    void* memory = TESSALY_MALLOC(set.GetLabel(), sizeof(PreparedGrab));
    PreparedGrab* grab = new (memory) PreparedGrab(set.GetLabel());
    grab->colorSurface = surface;
    grab->rect = service->RenderRectFittedTo(texture);
    SetBinding(grab->sheet, name, service->AsTexture(texture));
    grab->flags = uint8_t((unnamed ? PreparedGrab::kUnnamed : 0) | (alreadyGrabbed ? PreparedGrab::kGrabbed : 0));
    set.Entries().emplace(name, grab);
    if (GlobalShaderState* global = GlobalShaderStateInstance())
        global->properties.CopyTextureProperty(name, grab->sheet);
    return true;
}

void GrabPass::UsePrepared(PreparedGrabSet& set, const ShaderPass& pass, GlobalShaderState& context)
{
    using namespace grabpassdetail;
    const int32_t name = TextureNameOf(pass);
    const auto found = set.Entries().find(name);
    if (found == set.Entries().end())
        return;
    PreparedGrab& grab = *found->second;
    // A named texture is grabbed once per camera; an unnamed one at every use.
    if ((grab.flags & (PreparedGrab::kUnnamed | PreparedGrab::kGrabbed)) != PreparedGrab::kGrabbed)
    {
        if (GfxDevice* device = GfxDeviceInstance())
            device->GrabIntoRenderTexture(grab.colorSurface, nullptr, grab.rect.x, grab.rect.y, grab.rect.width,
                                          grab.rect.height);
        grab.flags |= PreparedGrab::kGrabbed;
    }
    context.properties.CopyTextureProperty(name, grab.sheet);
}

void GrabPass::ReleasePreparedSet(PreparedGrabSet& set)
{
    for (auto& [name, grab] : set.Entries())
    {
        grab->~PreparedGrab();
        FreeWithLabel(grab, set.GetLabel());
    }
    set.Entries().clear();
}

void GrabPass::ReleaseFrameTextures()
{
    using namespace grabpassdetail;
    GrabTextureService* service = GetGrabTextureService();
    if (service != nullptr)
    {
        if (s_UnnamedTexture != nullptr)
            service->ReleaseTemporary(s_UnnamedTexture);
        for (const auto& [name, texture] : s_NamedTextures)
            service->ReleaseTemporary(texture);
    }
    s_UnnamedTexture = nullptr;
    s_NamedTextures.clear();
}

void GrabPass::ForgetFrameTextures()
{
    grabpassdetail::s_UnnamedTexture = nullptr;
    grabpassdetail::s_NamedTextures.clear();
}
