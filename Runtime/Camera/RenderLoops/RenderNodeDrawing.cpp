#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstantNames.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace rendernodedrawingdetail
{
struct ProbeVectors
{
    Vector4f hdr, boxMin, boxMax, position;
};

// Only the first probe's box carries the blend weight.
ProbeVectors VectorsOf(const ReflectionProbeBinding& binding, int probe)
{
    const ReflectionProbeBinding::Probe& p = binding.probes[probe];
    const float* c = p.boxCenter;
    const float* h = p.boxHalfSize;
    const float minW = probe == 0 ? binding.blendWeight : 1.0f;
    return {Vector4f(p.hdrDecode[0], p.hdrDecode[1], p.hdrDecode[2], p.hdrDecode[3]),
            Vector4f(c[0] - h[0], c[1] - h[1], c[2] - h[2], minW),
            Vector4f(c[0] + h[0], c[1] + h[1], c[2] + h[2], 1.0f),
            Vector4f(p.position[0], p.position[1], p.position[2], p.position[3])};
}

void BindSpecCubes(const DeviceBinding& device, ShaderPropertySheet* sheet, const ReflectionProbeBinding& binding)
{
    const PerObjectConstantNames& names = GetPerObjectConstantNames();
    for (int probe = 0; probe < 2; ++probe)
    {
        const FastPropertyName& name = names.specCube[probe];
        const TextureID texture = binding.probes[probe].texture;
        AssignTextureBinding(device.builtins->textures[name.BuiltinIndex()], texture, kTexDimCube, 0, name.index);
        if (sheet != nullptr)
            sheet->SetTextureIdValue(name.index, texture, kTexDimCube, 0);
    }
}

int LODFadeMode(float fade)
{
    if (fade < 0.0f)
        return -1;
    return fade > 0.0f ? 1 : 0;
}
} // namespace rendernodedrawingdetail

using namespace rendernodedrawingdetail;

uint32_t NodeSubMeshIndex(const RenderNode& node, int32_t materialIndex)
{
    if (node.staticBatchSubMeshCount == 0)
        return uint32_t(materialIndex);
    return node.staticBatchFirstSubMesh +
           std::min<uint32_t>(uint32_t(materialIndex), node.staticBatchSubMeshCount - 1u);
}

void DrawRenderNodePass(DrawBatcher& batcher, GlobalShaderState& passState, const SharedMaterialData& material,
                        Shader* shader, ShaderPass& pass, uint32_t nodeIndex, uint32_t subMeshIndex,
                        bool useMotionCallback)
{
    passState.keywords.Reset(kKeywordInstancingOn);
    batcher.ClearPassState();
    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    const void* applied = SharedMaterialData::ApplyPass(material, passState, shader, pass, nullptr, chosen);
    batcher.ApplySheetValues();
    if (applied == nullptr)
        return;
    const RenderNode& node = batcher.nodes->GetNode(nodeIndex);
    if (useMotionCallback)
    {
        SetNodeWorldMatrix(*batcher.binding.device, node);
        if (node.renderMotionCallback != nullptr)
        {
            node.renderMotionCallback(batcher.nodes->GetNodes(), nodeIndex, applied, subMeshIndex);
            return;
        }
    }
    batcher.pass = applied;
    const BatchEntry entry{nodeIndex, subMeshIndex};
    batcher.RenderGroup(&entry, 1);
}

void SetWorldTransformSign(BuiltinShaderParamValues& builtins, bool mirrored)
{
    builtins.vectors[GetPerObjectConstantNames().worldTransformParams.BuiltinIndex()].w = mirrored ? -1.0f : 1.0f;
}

void SetNodeLODFade(BuiltinShaderParamValues& builtins, KeywordBitSet& keywords, float fade)
{
    builtins.vectors[GetPerObjectConstantNames().lodFade.BuiltinIndex()] = LODFadeValue(fade);
    SetLODFadeKeywords(keywords, LODFadeMode(fade));
}

void BeginNodePassGroup(DrawBatcher& batcher, GlobalShaderState& passState, const SharedLightmapSettingsData* lightmaps,
                        const SharedMaterialData& material, Shader* shader, ShaderPass& pass, const RenderNode& node,
                        uint32_t joinFlags, bool dynamicBatchingOff)
{
    batcher.Flush();
    SetLODFadeKeywords(passState.keywords, LODFadeMode(node.lodFade));
    SetWorldTransformSign(*batcher.binding.builtins, (node.transformType & RenderNode::kFlipsCulling) != 0);
    SetupNodeLightmaps(lightmaps, node.lightmapIndex, node.dynamicLightmapIndex, passState.keywords,
                       *batcher.binding.builtins);
    batcher.ApplyPass(passState, material, shader, pass, joinFlags, dynamicBatchingOff, nullptr);
}

void ApplyReflectionProbeBinding(BuiltinShaderParamValues& builtins, const ReflectionProbeBinding& binding)
{
    const PerObjectConstantNames& names = GetPerObjectConstantNames();
    for (int probe = 0; probe < 2; ++probe)
    {
        const ProbeVectors v = VectorsOf(binding, probe);
        builtins.vectors[names.specCubeHDR[probe].BuiltinIndex()] = v.hdr;
        builtins.vectors[names.specCubeBoxMin[probe].BuiltinIndex()] = v.boxMin;
        builtins.vectors[names.specCubeBoxMax[probe].BuiltinIndex()] = v.boxMax;
        builtins.vectors[names.specCubeProbePosition[probe].BuiltinIndex()] = v.position;
    }
}

void BeginReflectionProbeTracking(ReflectionProbeBinding& binding, const DeviceBinding& device)
{
    binding = ReflectionProbeBinding{};
    ApplyReflectionProbeBinding(*device.builtins, binding);
    BindSpecCubes(device, nullptr, binding);
}

void SetNodeReflectionProbes(DrawBatcher& batcher, const ReflectionProbeBinding& binding)
{
    batcher.Flush();
    const PerObjectConstantNames& names = GetPerObjectConstantNames();
    for (int probe = 0; probe < 2; ++probe)
    {
        const ProbeVectors v = VectorsOf(binding, probe);
        SetBuiltinVectorPerDraw(batcher.binding, batcher.sheet, names.specCubeHDR[probe].index, v.hdr);
        SetBuiltinVectorPerDraw(batcher.binding, batcher.sheet, names.specCubeBoxMin[probe].index, v.boxMin);
        SetBuiltinVectorPerDraw(batcher.binding, batcher.sheet, names.specCubeBoxMax[probe].index, v.boxMax);
        SetBuiltinVectorPerDraw(batcher.binding, batcher.sheet, names.specCubeProbePosition[probe].index, v.position);
    }
    BindSpecCubes(batcher.binding, &batcher.sheet, binding);
}

ReflectionProbeBinding ReflectionProbeBindingOf(const ReflectionProbeBlendInfo& blend)
{
    ReflectionProbeBinding binding;
    for (int probe = 0; probe < 2; ++probe)
    {
        const ReflectionProbeSlot& slot = blend.probes[probe];
        ReflectionProbeBinding::Probe& out = binding.probes[probe];
        std::memcpy(out.boxCenter, slot.boxCenter, sizeof(out.boxCenter));
        std::memcpy(out.boxHalfSize, slot.boxExtents, sizeof(out.boxHalfSize));
        out.texture = slot.texture;
        std::memcpy(out.hdrDecode, slot.hdrDecode, sizeof(out.hdrDecode));
        std::memcpy(out.position, slot.position, sizeof(slot.position));
        out.position[3] = slot.boxProjection;
    }
    binding.blendWeight = blend.blend;
    return binding;
}

bool SameReflectionProbes(const ReflectionProbeBinding& a, const ReflectionProbeBinding& b)
{
    return std::memcmp(&a, &b, sizeof(ReflectionProbeBinding)) == 0;
}

void SetupNodeReflectionProbes(const ReflectionProbeFrameData& frame, const RenderNode& node,
                               const ReflectionProbeBinding& defaultBinding, ReflectionProbeBinding& out)
{
    const int32_t usage =
        (node.rendererFlags & RendererData::kReflectionProbeUsageMask) >> RendererData::kReflectionProbeUsageShift;
    if (usage == 0)
    {
        out = defaultBinding;
        return;
    }
    ReflectionProbeBlendInfo blend;
    ReflectionProbeManager::SelectProbes(frame, node.reflectionSampleBounds, node.reflectionProbeIndex,
                                         node.reflectionProbeValue, usage, blend);
    out = ReflectionProbeBindingOf(blend);
}
