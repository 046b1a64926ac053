#include "Runtime/Camera/RenderLoops/DrawBatcher.h"

#include <algorithm>
#include <limits>

#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace drawbatcherdetail
{
// Groups rarely pass this; reserving it up front keeps the loops from growing the array.
constexpr size_t kReservedEntries = 128;

ShaderBatchingMode BatchingModeOf(const Shader* shader)
{
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return kShaderBatchingAllowed;
    return ShaderBatchingMode(std::clamp(runtime->m_DisableBatching, 0, int32_t(kShaderBatchingNotWhileLODFading)));
}

// Assigned during static initialisation; the property registry replays the assignments once it exists.
struct LightmapDecodeNames
{
    LightmapDecodeNames()
    {
        lightmap.AssignFromName("tessaly_Lightmap_HDR");
        dynamicLightmap.AssignFromName("tessaly_DynamicLightmap_HDR");
    }
    FastPropertyName lightmap;
    FastPropertyName dynamicLightmap;
};
LightmapDecodeNames s_LightmapDecodeNames;
} // namespace drawbatcherdetail

using namespace drawbatcherdetail;

DeviceBinding DeviceBinding::Current()
{
    DeviceBinding binding;
    binding.device = GfxDeviceInstance();
    if (binding.device != nullptr)
        binding.builtins = &static_cast<GfxDeviceBase*>(binding.device)->GetBuiltinParamValues();
    return binding;
}

DrawBatcher::DrawBatcher(void* callerContext, const RenderNodeQueue& queue, bool allowDynamicBatching,
                         bool instancingRequested)
    : binding(DeviceBinding::Current()), sheet(m_Buffers->sheet), entries(m_Buffers->entries),
      dynamicBatching(allowDynamicBatching), instancingAllowed(instancingRequested && InstancingSupported()),
      context(callerContext), nodes(&queue)
{
    sheet.Reset(true);
    entries.clear();
    entries.reserve(kReservedEntries);
}

void DrawBatcher::ApplyPass(GlobalShaderState& passState, const SharedMaterialData& material, Shader* shader,
                            ShaderPass& shaderPass, uint32_t nodeBatchFlags, bool dynamicBatchingOff,
                            PreparedGrabSet* preparedGrabs)
{
    const bool passInstancing = instancingAllowed && shaderPass.HasInstancingVariant();
    const bool nodeInstancing = (nodeBatchFlags & RenderNode::kMayDrawInstanced) != 0;
    instancingBits =
        uint8_t((instancingBits & ~(kInstancingPassAllowed | kInstancingGroupWants)) |
                (passInstancing ? kInstancingPassAllowed : 0) | (nodeInstancing ? kInstancingGroupWants : 0));
    const bool useInstancing = passInstancing && nodeInstancing;
    if (useInstancing)
        passState.keywords.Set(kKeywordInstancingOn);
    else
        passState.keywords.Reset(kKeywordInstancingOn);

    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    pass = SharedMaterialData::ApplyPass(material, passState, shader, shaderPass, preparedGrabs, chosen);
    passBits = uint8_t((dynamicBatchingOff ? kPassDynamicBatchingOff : 0) | (pass != nullptr ? kPassMayBatch : 0) |
                       (BatchingModeOf(shader) << kPassBatchingModeShift));

    if (pass == nullptr || !useInstancing)
    {
        ResetInstancingProperties(instancingBuffer);
        std::fill(std::begin(instancingLayout), std::end(instancingLayout), nullptr);
        return;
    }
    const GpuProgramParameters* layout[kShaderStageCount];
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        layout[stage] = chosen[stage] != nullptr ? &chosen[stage]->GetParameters() : nullptr;
    if (!std::equal(std::begin(layout), std::end(layout), std::begin(instancingLayout)))
    {
        ResetInstancingProperties(instancingBuffer);
        CollectInstancingProperties(instancingBuffer, layout);
        std::copy(std::begin(layout), std::end(layout), std::begin(instancingLayout));
    }
    instancingBuffer.materialSheet = &material.properties;
}

void DrawBatcher::AddNode(const BatchEntry& entry)
{
    if (pass == nullptr)
    {
        if (!sheet.IsEmpty())
            sheet.Reset(true);
        return;
    }
    ApplySheetValues();

    const RenderNode& node = nodes->GetNode(entry.nodeIndex);
    if (node.renderCallback != groupRenderCallback || node.renderBatchCallback != groupBatchCallback ||
        node.batchFlags != groupBatchFlags)
    {
        Flush();
        groupRenderCallback = node.renderCallback;
        groupBatchCallback = node.renderBatchCallback;
        groupBatchFlags = node.batchFlags;
    }

    const ShaderBatchingMode mode = GetBatchingMode();
    if (!IsInstancing() &&
        ((passBits & kPassMayBatch) == 0 || (node.batchFlags & RenderNode::kMayJoinGroup) == 0 ||
         mode == kShaderBatchingNever || (mode == kShaderBatchingNotWhileLODFading && node.lodFade != 0.0f)))
    {
        Flush();
        RenderGroup(&entry, 1);
        groupPropertiesHash = node.customPropertiesHash;
        return;
    }

    if (entries.empty())
    {
        groupPropertiesHash = node.customPropertiesHash;
        if (IsInstancing())
        {
            lastValueHash = node.customPropertiesValueHash;
            const bool fits = lastValueHash == 0 || IsInstancingCompatible(instancingBuffer, node.customProperties);
            instancingBits =
                uint8_t(fits ? instancingBits | kInstancingPropertiesFit : instancingBits & ~kInstancingPropertiesFit);
            if (!fits)
                binding.device->ApplyShaderPropertiesShared(node.customProperties);
        }
    }
    entries.push_back(entry);
}

void DrawBatcher::Flush()
{
    if (entries.empty())
        return;
    RenderGroup(entries.data(), uint32_t(entries.size()));
    entries.clear();
}

void DrawBatcher::ApplySheetValues()
{
    if (sheet.IsEmpty())
        return;
    binding.device->ApplyShaderPropertiesCopy(sheet);
    sheet.Reset(true);
}

void DrawBatcher::RenderGroup(const BatchEntry* groupEntries, uint32_t count)
{
    const RenderNode& first = nodes->GetNode(groupEntries[0].nodeIndex);
    if (count == 1 && !IsInstancing())
    {
        SetNodeWorldMatrix(*binding.device, first);
        if (first.renderCallback != nullptr)
            first.renderCallback(nodes->GetNodes(), groupEntries[0].nodeIndex, pass, groupEntries[0].subMeshIndex);
        return;
    }
    if (first.renderBatchCallback == nullptr)
        return;
    const RenderNodeBatch batch{groupEntries, count, IsInstancing() ? &instancingBuffer : nullptr,
                                dynamicBatching && (passBits & kPassDynamicBatchingOff) == 0};
    first.renderBatchCallback(nodes->GetNodes(), batch, pass);
}

void DrawBatcher::ClearPassState()
{
    groupRenderCallback = nullptr;
    groupBatchCallback = nullptr;
    groupBatchFlags = 0;
    pass = nullptr;
    ResetInstancingProperties(instancingBuffer);
    std::fill(std::begin(instancingLayout), std::end(instancingLayout), nullptr);
    instancingBits = kInstancingInitialBits;
}

bool CanJoinBatch(DrawBatcher& batcher, const RenderNode& node, uint32_t flags)
{
    const bool groupWants = (batcher.instancingBits & DrawBatcher::kInstancingGroupWants) != 0;
    const bool nodeWants = (flags & RenderNode::kMayDrawInstanced) != 0;
    if ((batcher.instancingBits & DrawBatcher::kInstancingPassAllowed) != 0 && groupWants != nodeWants)
        return false;
    if (node.customPropertiesHash == batcher.groupPropertiesHash)
        return true;
    if (!batcher.IsInstancing())
        return false;
    const bool fitted = (batcher.instancingBits & DrawBatcher::kInstancingPropertiesFit) != 0;
    if (node.customPropertiesValueHash == batcher.lastValueHash)
        return fitted;
    batcher.lastValueHash = node.customPropertiesValueHash;
    const bool fits =
        node.customPropertiesValueHash == 0 || IsInstancingCompatible(batcher.instancingBuffer, node.customProperties);
    batcher.instancingBits = uint8_t(fits ? batcher.instancingBits | DrawBatcher::kInstancingPropertiesFit
                                          : batcher.instancingBits & ~DrawBatcher::kInstancingPropertiesFit);
    return fitted && fits;
}

void SetNodeWorldMatrix(GfxDevice& device, const RenderNode& node)
{
    device.SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
}

void SetLightmapDecodeValues(const Vector4f& decode, const Vector4f& dynamicDecode, GlobalShaderState& passState)
{
    passState.properties.SetVectorValue(s_LightmapDecodeNames.lightmap.index, &decode.x);
    passState.properties.SetVectorValue(s_LightmapDecodeNames.dynamicLightmap.index, &dynamicDecode.x);
}

bool NodeUsesLightProbes(const RenderNode& node, bool interpolationAvailable, bool explicitDataAvailable)
{
    if (node.lightmapIndex < 0xFFFE || node.dynamicLightmapIndex < 0xFFFE)
        return false;
    const bool blends = (node.lightProbeUsage & RendererData::kLightProbeUsageMask) != RendererData::kLightProbesOff;
    const bool explicitData = (node.rendererFlags & RendererData::kExplicitProbeData) != 0;
    return (blends && interpolationAvailable) || (explicitData && explicitDataAvailable);
}

int32_t SelectReplacementSubShader(const Shader& materialShader, const Shader* replacement, int32_t replacementTag,
                                   const SharedMaterialData& material)
{
    if (replacement == nullptr)
        return materialShader.GetActiveSubShaderIndex();
    if (replacementTag < 0)
        return 0;
    int32_t value = material.GetTagOverride(replacementTag);
    if (value < 0)
    {
        const Glintwork::IntShader* own = materialShader.GetRuntimeShader();
        value = own != nullptr ? own->GetTag(replacementTag, true) : -1;
    }
    if (value < 0)
        return -1;
    const Glintwork::IntShader* runtime = replacement->GetRuntimeShader();
    return runtime != nullptr ? runtime->FindSubShaderWithTag(replacementTag, value) : -1;
}

ShadowFadeCenter ComputeShadowFadeCenter(const Vector3f& cameraPosition, float shadowDistance,
                                         const ShadowCullingData& cullData, ShadowProjection projection)
{
    if (projection != kShadowProjectionCloseFit && cullData.stableSphereValid != 0)
    {
        const Vector3f& c = cullData.stableSphereCenter;
        return ShadowFadeCenter{Vector4f(c.x, c.y, c.z, 1.0f), shadowDistance, cullData.stableSphereRadius};
    }
    return ShadowFadeCenter{Vector4f(cameraPosition.x, cameraPosition.y, cameraPosition.z, 0.0f), shadowDistance,
                            shadowDistance};
}

Vector4f ComputeShadowFadeValues(float farClip, float shadowStrength, float shadowDistance, float fittedDistance)
{
    if (fittedDistance <= 0.0f)
        return Vector4f(1.0f - shadowStrength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    const float fadeStart = fittedDistance - 0.2f * shadowDistance;
    const float scale = 1.0f / (fittedDistance - fadeStart);
    return Vector4f(1.0f - shadowStrength, farClip / shadowDistance, scale, -fadeStart * scale);
}

bool QualitySoftVegetation()
{
    const QualitySettings* settings = GetQualitySettings();
    return settings != nullptr && settings->GetCurrent().softVegetation;
}
