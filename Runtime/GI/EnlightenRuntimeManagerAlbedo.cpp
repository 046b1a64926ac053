#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Enlighten/MaterialBuffers.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/GIParameterCommands.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIAlbedoCapture.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"

namespace
{
// The emission range the captured emission texels are decoded over.
constexpr float kEmissionRange = 97.0f;

Enlighten::TextureImage ImageOf(const uint8_t* pixels, int32_t width, int32_t height)
{
    return Enlighten::TextureImage{pixels, width, height, width * 4};
}

bool HasTextureAndBuffers(const GISystemData& data)
{
    return data.HasWorkingBuffers() && data.m_MaterialData != nullptr;
}

} // namespace

GISystemData* EnlightenRuntimeManager::FindSystemDataByGuid(const Hash128& guid)
{
    for (const GIHashKeyGuid& entry : m_RegisteredSystems)
    {
        if (entry.m_Guid == guid)
            return m_Data.FindSystem(entry.m_Key);
    }
    return nullptr;
}

void EnlightenRuntimeManager::WaitForSolverReads()
{
    // The buffers handed over are read by the worker for the commands and updates before; they are
    // rewritten only once those are done.
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
}

void EnlightenRuntimeManager::ProcessAlbedoRequests()
{
    const bool emission = IsRealtimeEnabled();
    for (const Hash128& guid : m_AlbedoRequests)
    {
        if (ComputeSystemAlbedo(guid, emission, false))
            m_AlbedoIssues.push_back(guid);
    }
    m_AlbedoRequests.clear();
}

void EnlightenRuntimeManager::IssueAlbedoUpdates()
{
    if (m_AlbedoIssues.empty())
        return;
    for (const Hash128& guid : m_AlbedoIssues)
    {
        if (!IssueAlbedoUpdate(guid))
            ErrorString("Failed to issue albedo update.");
    }
    ++m_AlbedoIssueCount;
    m_AlbedoIssues.clear();
}

bool EnlightenRuntimeManager::ComputeSystemAlbedo(const Hash128& guid, bool withEmission, bool dynamicEmission)
{
    GISystemData* data = FindSystemDataByGuid(guid);
    if (data == nullptr || data->m_Core == nullptr)
        return false;
    WaitForSolverReads();
    if (!data->HasWorkingBuffers())
        AllocateWorkingBuffers(*data);
    int32_t width = 0, height = 0;
    if (!HasTextureAndBuffers(*data) ||
        !Enlighten::GetTextureSize(*data->m_Core, Enlighten::kTextureKindAlbedo, width, height))
        return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    uint8_t* buffer = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTempAlloc, std::max<size_t>(bytes, 1), 16));
    if (buffer == nullptr)
        return false;

    const std::vector<GIMetaPassRenderer> renderers = MetaPassRenderersOf(guid);
    // Rendered at twice the size, then dilated once and halved: supersampled and padded at the edges.
    GICaptureRequest request;
    request.m_Width = width * 2;
    request.m_Height = height * 2;
    request.m_Renderers = renderers;
    request.m_PassFlags = kGIMetaPassWantAlbedo;
    request.m_Halvings = 1;
    request.m_Dilations = 1;
    request.m_TexelIds = data->m_TexelIds;
    bool rendered = RenderAlbedo(request, buffer);
    if (rendered)
        std::memcpy(data->m_AlbedoTextureData, buffer, bytes);
    if (rendered && withEmission)
    {
        request.m_PassFlags =
            dynamicEmission ? kGIMetaPassRealtimeEmission | kGIMetaPassBakedEmission : kGIMetaPassRealtimeEmission;
        rendered = RenderEmission(request, buffer);
        if (rendered)
            std::memcpy(data->m_EmissiveTextureData, buffer, bytes);
    }
    else if (rendered)
        std::memset(data->m_EmissiveTextureData, 0, bytes);
    TESSALY_FREE(kMemTempAlloc, buffer);
    if (!rendered)
        return false;

    if (!Enlighten::InitialiseAlbedoBufferFromTexture(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData,
                                                      ImageOf(data->m_AlbedoTextureData, width, height),
                                                      *data->m_AlbedoBuffer))
        return false;
    return Enlighten::InitialiseEmissiveBufferFromTexture(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData,
                                                          ImageOf(data->m_EmissiveTextureData, width, height),
                                                          kEmissionRange, *data->m_EmissiveBuffer);
}

bool EnlightenRuntimeManager::IssueAlbedoUpdate(const Hash128& guid)
{
    GISystemData* data = FindSystemDataByGuid(guid);
    if (data == nullptr || m_UpdateManager == nullptr)
        return false;
    WaitForSolverReads();
    if (!data->HasWorkingBuffers())
        AllocateWorkingBuffers(*data);
    if (!HasTextureAndBuffers(*data))
        return false;
    Enlighten::UpdateAlbedoBuffer(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData, *data->m_AlbedoBuffer);
    Enlighten::UpdateEmissiveBuffer(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData, *data->m_EmissiveBuffer);
    const Enlighten::SystemAlbedoData albedo{nullptr, nullptr, data->m_AlbedoBuffer, data->m_EmissiveBuffer,
                                             nullptr, 1};
    EnqueueSetSystemAlbedoData(*m_UpdateManager, GuidFromHash(guid), &SetSystemAlbedoData, albedo);
    return true;
}

int32_t EnlightenRuntimeManager::SetRendererEmission(int32_t rendererInstanceID, const ColorRGBAf& colour)
{
    const LightmapSettings* settings = LightmapSettingsInstance();
    if (settings == nullptr)
        return 0;
    const EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    const EnlightenRendererInformation* renderer = mapping.FindRenderer(rendererInstanceID);
    if (renderer == nullptr || renderer->systemId < 0 || size_t(renderer->systemId) >= mapping.m_Systems.size())
        return 0;
    const EnlightenSystemInformation& system = mapping.m_Systems[size_t(renderer->systemId)];
    if (!SetSystemEmissiveColour(renderer->instanceHash, m_Data.FindSystem(system.radiositySystemHash), colour))
        return 0;
    m_AlbedoIssues.push_back(system.inputSystemHash);
    return 1;
}

bool EnlightenRuntimeManager::SetSystemEmissiveColour(const Hash128& material, GISystemData* data,
                                                      const ColorRGBAf& colour)
{
    if (data == nullptr || data->m_Core == nullptr)
        return false;
    WaitForSolverReads();
    if (!data->HasWorkingBuffers())
        AllocateWorkingBuffers(*data);
    if (!HasTextureAndBuffers(*data))
        return false;
    const float linear[3] = {GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g), GammaToLinearSpace(colour.b)};
    const Geo::GeoGuid guid = GuidFromHash(material);
    if (!Enlighten::InitialiseMaterialEmissiveAsDynamic(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData,
                                                        guid) ||
        !Enlighten::SetMaterialEmissiveColour(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData, guid, linear))
        return false;
    int32_t width = 0, height = 0;
    if (!Enlighten::GetTextureSize(*data->m_Core, Enlighten::kTextureKindAlbedo, width, height))
        return false;
    return Enlighten::InitialiseEmissiveBufferFromTexture(*data->m_DynamicMaterialWorkspace, *data->m_MaterialData,
                                                          ImageOf(data->m_EmissiveTextureData, width, height),
                                                          kEmissionRange, *data->m_EmissiveBuffer);
}
