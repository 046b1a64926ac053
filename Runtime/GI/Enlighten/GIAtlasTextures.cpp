#include "Runtime/GI/Enlighten/GIAtlasTextures.h"

#include <cstring>

#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GI/Enlighten/TessalyGPUTexture.h"
#include "Runtime/GI/GITexture.h"
#include "Runtime/Graphics/Renderer/EnlightenSceneMapping.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"

namespace
{
constexpr int32_t kBytesPerPixel = 4;

Texture2D* TextureOf(int32_t instanceID)
{
    return instanceID != 0 ? PPtr<Texture2D>(instanceID).Dereference() : nullptr;
}

// Made once for the slot; the record's changed byte asks for its upload.
Texture2D* SlotTexture(GIAtlasTextureRecord& record, int slot, int32_t atlasSize, GITextureType type, const char* name)
{
    if (Texture2D* texture = TextureOf(record.m_TextureIDs[slot]))
        return texture;
    Texture2D* texture = CreateGITexture(atlasSize, atlasSize, type, name);
    record.m_TextureIDs[slot] = texture != nullptr ? texture->GetInstanceID() : 0;
    record.m_Changed[slot] = 1;
    return texture;
}
} // namespace

uint8_t* GIAtlasTextures::BindSystemOutput(const EnlightenSceneMapping& mapping, const Hash128& systemGuid,
                                           const GISystemData& data, int32_t outputIndex, GIAtlasTextureRecord*& record)
{
    record = nullptr;
    const EnlightenSystemInformation* system = mapping.FindSystem(systemGuid);
    const EnlightenSystemAtlasInformation* atlas = mapping.FindSystemAtlas(systemGuid);
    if (system == nullptr || atlas == nullptr || data.m_Core == nullptr)
        return nullptr;
    if (!SystemFitsAtlas(mapping, systemGuid, data))
        return nullptr;
    const int32_t x = system->atlasOffsetX, y = system->atlasOffsetY, size = atlas->atlasSize;
    const Geo::GeoRGBXTexture* rgbx = data.m_RGBXTexture;

    GIAtlasTextureRecord*& found = m_Records[atlas->atlasHash];
    if (found != nullptr)
        found->m_RefCount.fetch_add(1);
    else
        found = new GIAtlasTextureRecord();

    const int slot = outputIndex == 1 ? GIAtlasTextureRecord::kSecondOutput : GIAtlasTextureRecord::kFirstOutput;
    Texture2D* texture = SlotTexture(*found, slot, size, kGITextureIrradiance, "Tessaly GI SystemTex RGBM");
    if (outputIndex == 1)
    {
        Texture2D* directionality = SlotTexture(*found, GIAtlasTextureRecord::kDirectionality, size,
                                                kGITextureDirectionality, "Tessaly GI SystemTex Directionality");
        ImageView pixels;
        if (rgbx != nullptr && directionality != nullptr && directionality->GetImageView(pixels, 0, 0))
        {
            CopyRGBXToAtlas(*rgbx, pixels.data, pixels.rowBytes, x, y);
            found->m_Changed[GIAtlasTextureRecord::kDirectionality] = 1;
        }
    }
    record = found;
    ImageView pixels;
    if (texture == nullptr || !texture->GetImageView(pixels, 0, 0))
        return nullptr;
    return pixels.Row(y) + size_t(x) * kBytesPerPixel;
}

// Sizes and offsets come from files.
bool GIAtlasTextures::RectangleFitsAtlas(int32_t atlasSize, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && int64_t(x) + width <= atlasSize &&
           int64_t(y) + height <= atlasSize;
}

void GIAtlasTextures::CopyRGBXToAtlas(const Geo::GeoRGBXTexture& rgbx, uint8_t* atlasPixels, int32_t atlasRowBytes,
                                      int32_t x, int32_t y)
{
    const size_t rowBytes = size_t(rgbx.GetWidth()) * kBytesPerPixel;
    // A texture without columns has no texels, not even an address to copy nothing from.
    if (rowBytes == 0)
        return;
    for (int32_t row = 0; row < rgbx.GetHeight(); ++row)
        std::memcpy(atlasPixels + size_t(y + row) * size_t(atlasRowBytes) + size_t(x) * kBytesPerPixel,
                    rgbx.GetTexels() + size_t(row) * rowBytes, rowBytes);
}

bool GIAtlasTextures::SystemFitsAtlas(const EnlightenSceneMapping& mapping, const Hash128& systemGuid,
                                      const GISystemData& data)
{
    const EnlightenSystemInformation* system = mapping.FindSystem(systemGuid);
    const EnlightenSystemAtlasInformation* atlas = mapping.FindSystemAtlas(systemGuid);
    if (system == nullptr || atlas == nullptr || data.m_Core == nullptr)
        return true;
    const int32_t x = system->atlasOffsetX, y = system->atlasOffsetY, size = atlas->atlasSize;
    const Geo::GeoRGBXTexture* rgbx = data.m_RGBXTexture;
    return RectangleFitsAtlas(size, x, y, Enlighten::GetOutputWidth(*data.m_Core),
                              Enlighten::GetOutputHeight(*data.m_Core)) &&
           (rgbx == nullptr || RectangleFitsAtlas(size, x, y, rgbx->GetWidth(), rgbx->GetHeight()));
}

Enlighten::IGpuTexture* GIAtlasTextures::CreateSystemOutputTexture(int32_t outputIndex, uint8_t* pixels,
                                                                   int32_t atlasSize, int32_t width, int32_t height)
{
    TessalyGPUTextureUpdater* updater = TessalyGPUTextureUpdater::Create(
        atlasSize * kBytesPerPixel, width, height, pixels, ActiveColorSpaceSetting(), outputIndex);
    return updater != nullptr ? TessalyGPUTexture::Create(updater) : nullptr;
}

void GIAtlasTextures::ReleaseAtlasRecord(GIAtlasTextureRecord& record)
{
    if (record.m_RefCount.load() > 0)
    {
        ErrorString("Attempting to release atlas texture that is in use. Cannot release texture.");
        return;
    }
    for (int32_t& id : record.m_TextureIDs)
    {
        if (id != 0)
            DestroyObjectByInstanceID(id);
        id = 0;
    }
}

void GIAtlasTextures::MarkOutputsChanged()
{
    for (auto& [hash, record] : m_Records)
        record->m_Changed[GIAtlasTextureRecord::kFirstOutput] = record->m_Changed[GIAtlasTextureRecord::kSecondOutput] =
            1;
}

bool GIAtlasTextures::UploadChanged()
{
    bool uploaded = false;
    for (auto& [hash, record] : m_Records)
    {
        for (int slot = 0; slot < GIAtlasTextureRecord::kSlotCount; ++slot)
        {
            if (record->m_Changed[slot] == 0)
                continue;
            record->m_Changed[slot] = 0;
            if (Texture2D* texture = TextureOf(record->m_TextureIDs[slot]))
            {
                texture->Apply(false, false);
                uploaded = true;
            }
        }
    }
    return uploaded;
}

void GIAtlasTextures::ReleaseUnreferenced()
{
    for (auto it = m_Records.begin(); it != m_Records.end();)
    {
        GIAtlasTextureRecord* record = it->second;
        if (record->m_RefCount.load() == 0 && record->m_PendingCount.load() == 0)
        {
            ReleaseAtlasRecord(*record);
            delete record;
            it = m_Records.erase(it);
        }
        else
            ++it;
    }
}

void GIAtlasTextures::ReleaseAll()
{
    for (auto& [hash, record] : m_Records)
    {
        ReleaseAtlasRecord(*record);
        delete record;
    }
    m_Records.clear();
}

const GIAtlasTextureRecord* GIAtlasTextures::Find(const Hash128& atlasHash) const
{
    const auto found = m_Records.find(atlasHash);
    return found != m_Records.end() ? found->second : nullptr;
}
