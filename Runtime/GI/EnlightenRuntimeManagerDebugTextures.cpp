#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Enlighten/MaterialBuffers.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/SolverObjects.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GITexture.h"
#include "Runtime/GI/GIVisualiser.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"

namespace
{
constexpr int32_t kDebugPointFlag = 1 << 24;

bool IsOutputType(int32_t type)
{
    return type == kGITextureDefault || type == kGITextureIrradiance || type == kGITextureDirectionality;
}

uint8_t ColourByte(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

bool EnlightenRuntimeManager::GetDebugTextureSize(const Hash128& guid, int32_t type, int32_t& width, int32_t& height)
{
    const GISystemData* data = FindSystemDataByGuid(guid);
    if (data == nullptr || data->m_Core == nullptr)
        return false;
    if (IsOutputType(type))
    {
        width = Enlighten::GetOutputWidth(*data->m_Core);
        height = Enlighten::GetOutputHeight(*data->m_Core);
        return true;
    }
    if (type == kGITextureAlbedo || type == kGITextureEmission)
    {
        const uint8_t* captured = type == kGITextureAlbedo ? data->m_AlbedoTextureData : data->m_EmissiveTextureData;
        return captured != nullptr &&
               Enlighten::GetTextureSize(*data->m_Core, Enlighten::kTextureKindAlbedo, width, height);
    }
    if (type != kGITextureInputLightingPoints || data->m_InputWorkspace == nullptr)
        return false;
    const Enlighten::BlobBlock& block = data->m_InputWorkspace->m_Blocks[0];
    const int64_t points = block.m_Length > 0 ? block.m_Length / int64_t(sizeof(Enlighten::InputPoint)) : 0;
    if (points <= 0)
        return false;
    width = std::max<int32_t>(1, int32_t(std::sqrt(double(points))));
    height = int32_t(points / width + 1);
    return true;
}

bool EnlightenRuntimeManager::CollectDebugPoints(const Hash128& guid, std::vector<DebugPoint>& points)
{
    const GISystemData* data = FindSystemDataByGuid(guid);
    if (data == nullptr || m_UpdateManager == nullptr || data->m_InputWorkspace == nullptr)
        return false;
    std::vector<float> lighting;
    m_UpdateManager->EnqueueCopyInputLighting(GuidFromHash(guid), &lighting);
    m_UpdateManager->FlushCommands();
    points.clear();
    for (size_t i = 0; i < lighting.size() / 3; ++i)
        points.push_back({kDebugPointFlag | int32_t(i & 0xffffff),
                          {lighting[3 * i], lighting[3 * i + 1], lighting[3 * i + 2], 1.0f}});
    return true;
}

bool EnlightenRuntimeManager::FillDebugTexture(const Hash128& guid, int32_t type, uint32_t* pixels, size_t pixelCount)
{
    if (type == kGITextureAlbedo || type == kGITextureEmission)
    {
        const GISystemData* data = FindSystemDataByGuid(guid);
        const uint8_t* captured = data == nullptr            ? nullptr
                                  : type == kGITextureAlbedo ? data->m_AlbedoTextureData
                                                             : data->m_EmissiveTextureData;
        int32_t width = 0, height = 0;
        if (captured == nullptr || data->m_Core == nullptr ||
            !Enlighten::GetTextureSize(*data->m_Core, Enlighten::kTextureKindAlbedo, width, height) ||
            size_t(width) * size_t(height) > pixelCount)
            return false;
        std::memcpy(pixels, captured, size_t(width) * size_t(height) * 4);
        return true;
    }
    std::vector<DebugPoint> points;
    if (type != kGITextureInputLightingPoints || !CollectDebugPoints(guid, points))
        return false;
    std::fill(pixels, pixels + pixelCount, 0u);
    for (size_t i = 0; i < std::min(points.size(), pixelCount); ++i)
    {
        const uint8_t texel[4] = {ColourByte(points[i].m_Value[0]), ColourByte(points[i].m_Value[1]),
                                  ColourByte(points[i].m_Value[2]), ColourByte(points[i].m_Value[3])};
        std::memcpy(pixels + i, texel, sizeof(texel));
    }
    return true;
}

bool EnlightenRuntimeManager::FillTerrainDebugTexture(const Hash128& guid, int32_t type, int32_t chunksX,
                                                      int32_t chunksY, int32_t tileWidth, int32_t tileHeight,
                                                      std::vector<uint32_t>& image)
{
    const EnlightenSceneMapping& mapping = LightmapSettingsInstance()->GetSceneMapping();
    const int first = mapping.FindSystemIndex(guid);
    const EnlightenRendererInformation* terrain = first >= 0 ? mapping.GetSystemFirstRenderer(first) : nullptr;
    const int64_t chunks = int64_t(chunksX) * chunksY;
    if (terrain == nullptr || first + chunks > int64_t(mapping.m_Systems.size()))
        return false;
    const int32_t imageWidth = tileWidth * chunksX;
    std::vector<uint32_t> tile(size_t(tileWidth) * size_t(tileHeight));
    for (int64_t k = 0; k < chunks; ++k)
    {
        const Hash128& chunk = mapping.m_Systems[size_t(first + k)].inputSystemHash;
        Vector4f st;
        if (!FillDebugTexture(chunk, type, tile.data(), tile.size()) ||
            !mapping.GetTerrainChunkScaleOffset(st, terrain->instanceID, chunk) || st.x == 0.0f || st.y == 0.0f)
            return false;
        const int32_t column = int32_t(st.z / st.x + 0.5f), row = int32_t(st.w / st.y + 0.5f);
        if (column < 0 || column >= chunksX || row < 0 || row >= chunksY)
            return false;
        for (int32_t y = 0; y < tileHeight; ++y)
            std::memcpy(image.data() + size_t(row * tileHeight + y) * size_t(imageWidth) + size_t(column * tileWidth),
                        tile.data() + size_t(y) * size_t(tileWidth), size_t(tileWidth) * 4);
    }
    return true;
}

Texture2D* EnlightenRuntimeManager::BuildDebugTexture(const Hash128& guid, int32_t type)
{
    int32_t width = 0, height = 0;
    const LightmapSettings* settings = LightmapSettingsInstance();
    if (!GetDebugTextureSize(guid, type, width, height) || settings == nullptr)
        return nullptr;
    const EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    const EnlightenSystemInformation* system = mapping.FindSystem(guid);
    if (system == nullptr)
        return nullptr;
    // A terrain split into chunks shows all its chunk systems, side by side as they lie on it.
    int chunksX = 0, chunksY = 0;
    const bool chunked = mapping.GetTerrainChunkCounts(chunksX, chunksY, guid) && chunksX > 0 && chunksY > 0;
    const int32_t tileWidth = width, tileHeight = height;
    if (chunked && IsOutputType(type))
    {
        // The chunks' outputs lie in the atlas sharing their edge texels.
        width = chunksX * (width - 1) + 1;
        height = chunksY * (height - 1) + 1;
    }
    else if (chunked)
    {
        width *= chunksX;
        height *= chunksY;
    }
    if (width <= 0 || height <= 0)
        return nullptr;
    std::vector<uint32_t> image(size_t(width) * size_t(height));
    if (IsOutputType(type))
    {
        const EnlightenSystemAtlasInformation* atlas = mapping.FindSystemAtlas(guid);
        const GIAtlasTextureRecord* record = atlas != nullptr ? m_AtlasTextures.Find(atlas->atlasHash) : nullptr;
        const int slot =
            type == kGITextureDirectionality ? GIAtlasTextureRecord::kSecondOutput : GIAtlasTextureRecord::kFirstOutput;
        const int32_t id = record != nullptr ? record->m_TextureIDs[slot] : 0;
        Texture2D* output = id != 0 ? PPtr<Texture2D>(id).Dereference() : nullptr;
        ImageView pixels;
        if (output == nullptr || !output->GetImageView(pixels, 0, 0) ||
            !GIAtlasTextures::RectangleFitsAtlas(pixels.width, system->atlasOffsetX, system->atlasOffsetY, width,
                                                 height) ||
            pixels.height < pixels.width)
            return nullptr;
        for (int32_t row = 0; row < height; ++row)
            std::memcpy(image.data() + size_t(row) * size_t(width),
                        pixels.Row(system->atlasOffsetY + row) + size_t(system->atlasOffsetX) * 4, size_t(width) * 4);
    }
    else if (chunked ? !FillTerrainDebugTexture(guid, type, chunksX, chunksY, tileWidth, tileHeight, image)
                     : !FillDebugTexture(guid, type, image.data(), image.size()))
        return nullptr;

    const std::string name = FormatToString("Tessaly GI textype:%d (%dx%d)", type, width, height);
    Texture2D* texture = CreateGITexture(width, height, GITextureType(type), name.c_str());
    ImageView pixels;
    if (texture == nullptr || !texture->GetImageView(pixels, 0, 0))
        return texture;
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(pixels.Row(row), image.data() + size_t(row) * size_t(width), size_t(width) * 4);
    texture->Apply(false, false);
    return texture;
}

Hash128 EnlightenRuntimeManager::DebugTextureKey(const Hash128& guid, int32_t type) const
{
    uint64_t words[2];
    std::memcpy(words, guid.bytes, sizeof(words));
    SpookyHash128(&type, sizeof(type), &words[0], &words[1]);
    if (type == kGITextureAlbedo || type == kGITextureEmission)
        SpookyHash128(&m_AlbedoIssueCount, sizeof(m_AlbedoIssueCount), &words[0], &words[1]);
    else if (IsOutputType(type) || type == kGITextureInputLightingPoints)
    {
        const int32_t uploads = int32_t(m_TextureUploadCount);
        SpookyHash128(&uploads, sizeof(uploads), &words[0], &words[1]);
    }
    Hash128 key;
    std::memcpy(key.bytes, words, sizeof(words));
    return key;
}

bool EnlightenRuntimeManager::HasGIVisualiser() const
{
    return GetGIVisualiser() != nullptr;
}

void EnlightenRuntimeManager::UpdateGIVisualiser()
{
    if (GIVisualiser* visualiser = GetGIVisualiser())
        visualiser->Update(*this, MonotonicTimeSeconds());
}
