#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/LightProbes/LightProbeContext.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Geometry/GeometryMath.h"

namespace forwardlightsdetail
{
constexpr int kRenderModeImportant = 1;
constexpr int kRenderModeNotImportant = 2;
// Neighbours this far apart in importance differ by a render mode; no fade between them.
constexpr float kFadeGap = 1000.0f;
constexpr float kFadeEpsilon = 0.001f;
constexpr float kMinDirectionSquared = 1e-5f;

// Where imp[p] sits between its neighbours, or 1 when p has no two neighbours or they are far apart.
float FadeAt(const LightImportance* pairs, size_t count, int p)
{
    if (p < 1 || size_t(p) + 1 >= count)
        return 1.0f;
    const float above = pairs[p - 1].importance;
    const float below = pairs[p + 1].importance;
    if (above - below >= kFadeGap)
        return 1.0f;
    return std::clamp((pairs[p].importance - below) / (above - below + kFadeEpsilon), 0.0f, 1.0f);
}

// The node's own probe set when its probe data are given, else its sample of the probes around it. No
// probe here carries occlusion data, so the main light stays unoccluded.
void AddLightProbes(const ForwardLightingContext& context, SphericalHarmonicsL2& sh)
{
    if (context.lightProbes == nullptr ||
        (context.lightProbeUsage & RendererData::kLightProbeUsageMask) != RendererData::kBlendProbes)
        return;
    SphericalHarmonicsL2 probes;
    if (context.explicitProbeData)
        GetProbeSH(*context.lightProbes, context.probeCacheIndex, probes);
    else
    {
        LightProbeInterpolation found;
        std::memcpy(found.weights, context.probeSample.weights, sizeof(found.weights));
        found.tetrahedronIndex = context.probeSample.tetrahedronIndex;
        InterpolateProbeSH(*context.lightProbes, found, probes);
    }
    sh.Add(probes);
}

// A node's lights in importance order and its additive ones, refilled for every node.
struct LightLists
{
    dynamic_array<LightImportance> pairs{kMemRenderer};
    dynamic_array<const VisibleLight*> additive{kMemRenderer};
};
// The last additive light, where it fades out, lights the rest of the way per vertex (or through the
// harmonics when directional); the vertex lights then fade by where the last of them sits.
void FadeAdditiveLight(const ForwardLightingContext& context, const LightImportance* pairs, size_t count,
                       int fadePosition, bool lightmapped, const VisibleLight* fading, int additiveCount,
                       const VisibleLight** vertex, int& vertexCount, ForwardLightsBlock& block)
{
    const int vertexBefore = vertexCount;
    bool dropped = false;
    if (fadePosition >= 0)
    {
        block.additiveFade = FadeAt(pairs, count, fadePosition);
        if (block.additiveFade < 1.0f && !lightmapped)
        {
            if (fading->lightType == kLightDirectional)
                AddLightToSH(context.worldAABB, *fading->light, block.sh, 1.0f - block.additiveFade);
            else
            {
                dropped = vertexCount == ForwardLightsBlock::kMaxVertexLights;
                std::memmove(vertex + 1, vertex, sizeof(vertex[0]) * size_t(vertexCount));
                vertex[0] = fading;
                vertexCount = std::min(vertexCount + 1, int(ForwardLightsBlock::kMaxVertexLights));
            }
        }
    }
    if (vertexCount >= 1)
        block.vertexFade = FadeAt(pairs, count, additiveCount + vertexBefore - 1 - (dropped ? 1 : 0));
}

// The block, then its additive and its vertex lights, at the buffer's end; where it starts.
size_t AppendBlock(dynamic_array<uint8_t>& buffer, const ForwardLightsBlock& block, const VisibleLight* const* additive,
                   const VisibleLight* const* vertex)
{
    const size_t start = buffer.size();
    buffer.resize(start + block.GetSize());
    std::memcpy(buffer.data() + start, &block, sizeof(block));
    uint8_t* out = buffer.data() + start + sizeof(block);
    // An empty list may have no storage at all, which memcpy must not be given.
    if (block.additiveCount > 0)
        std::memcpy(out, additive, sizeof(additive[0]) * size_t(block.additiveCount));
    if (block.vertexCount > 0)
        std::memcpy(out + sizeof(additive[0]) * size_t(block.additiveCount), vertex,
                    sizeof(vertex[0]) * size_t(block.vertexCount));
    return start;
}
} // namespace forwardlightsdetail

namespace fld = forwardlightsdetail;

void AddLightToSH(const AABB& nodeBounds, const SharedLightData& light, SphericalHarmonicsL2& sh, float weight)
{
    const ColorRGBAf& linear = light.m_LinearColor;
    if (light.m_Type == kLightDirectional)
    {
        sh.AddDirectionalLight(-geometrymath::Column(light.m_LocalToWorld, 2), linear.r * weight, linear.g * weight,
                               linear.b * weight);
        return;
    }
    const Vector3f toLight = geometrymath::Column(light.m_LocalToWorld, 3) - nodeBounds.m_Center;
    const float distanceSquared = SqrMagnitude(toLight);
    const Vector3f direction =
        distanceSquared > fld::kMinDirectionSquared ? toLight / std::sqrt(distanceSquared) : Vector3f(0.0f, 0.0f, 0.0f);
    const float extentSquared = SqrMagnitude(nodeBounds.m_Extent);
    const float range = light.m_Type == kLightArea ? light.m_AreaRange : light.m_Range;
    const float rangeSquared = range * range;
    float attenuation = 1.0f / (1.0f + 25.0f * std::max(distanceSquared, extentSquared) / rangeSquared);
    if (extentSquared > rangeSquared)
        attenuation *= rangeSquared / extentSquared;
    const float scale = attenuation * weight;
    sh.AddDirectionalLight(direction, linear.r * scale, linear.g * scale, linear.b * scale);
}

size_t BuildForwardLightsBlock(dynamic_array<uint8_t>& buffer, const LightImportance* entries, size_t entryCount,
                               bool hasOffscreen, const VisibleLightList& lights, const ForwardLightingContext& context)
{
    using Flags = ForwardLightingContext;
    const bool vertexLit = (context.flags & Flags::kVertexLit) != 0;
    const bool lightmapped = (context.flags & Flags::kStaticLightmap) != 0;
    const VisibleLight* visible = lights.lights.data();

    ThreadScratchLease<fld::LightLists> lists;
    dynamic_array<LightImportance>& pairs = lists->pairs;
    dynamic_array<const VisibleLight*>& additive = lists->additive;
    pairs.clear();
    additive.clear();
    // Off-screen lights only light vertex-lit nodes.
    const size_t firstOffscreen = size_t(lights.directionalCount + lights.spotCount + lights.pointCount);
    for (size_t i = 0; i < entryCount; ++i)
        if (vertexLit || !hasOffscreen || entries[i].lightIndex < firstOffscreen)
            pairs.push_back(entries[i]);
    const size_t count = pairs.size();

    ForwardLightsBlock block = {};
    block.mainLight = nullptr;
    block.additiveFade = 1.0f;
    block.vertexFade = 1.0f;
    block.mainLightOcclusion = 1.0f;
    const VisibleLight* vertex[ForwardLightsBlock::kMaxVertexLitLights + 1];
    int additiveCount = 0;
    int vertexCount = 0;
    const uint32_t layerBit = 1u << context.layer;

    if (vertexLit)
    {
        vertexCount = int(std::min<size_t>(count, ForwardLightsBlock::kMaxVertexLitLights));
        for (int i = 0; i < vertexCount; ++i)
            vertex[i] = &visible[pairs[size_t(i)].lightIndex];
    }
    else
    {
        if (lights.hasMainLight && (visible[0].cullingMask & layerBit) != 0 && !visible[0].hasCookie)
            block.mainLight = &visible[0];
        if ((context.flags & Flags::kLightProbes) == 0)
            block.sh = context.ambient;
        else
            fld::AddLightProbes(context, block.sh);
        if ((context.flags & Flags::kOnlyDirectional) == 0)
        {
            const int limit = context.pixelLightLimit;
            int fadePosition = -1;
            for (size_t i = 0; i < count; ++i)
            {
                const VisibleLight& light = visible[pairs[i].lightIndex];
                const bool bakedHere = lightmapped && light.bakeState == 0;
                if (pairs[i].lightIndex == 0 && block.mainLight != nullptr && !bakedHere)
                    continue;
                if (block.mainLight == nullptr && light.lightType == kLightDirectional &&
                    light.renderMode != fld::kRenderModeNotImportant && !light.hasCookie && !bakedHere)
                {
                    block.mainLight = &light;
                    continue;
                }
                const bool candidate =
                    light.renderMode == fld::kRenderModeImportant || (light.renderMode == 0 && additiveCount < limit);
                if (candidate && (context.flags & Flags::kNoAdditivePass) == 0)
                {
                    additive.push_back(&light);
                    ++additiveCount;
                    if (light.renderMode == 0 && additiveCount == limit)
                        fadePosition = int(i);
                    continue;
                }
                if (lightmapped)
                    continue;
                if (light.lightType == kLightDirectional)
                    AddLightToSH(context.worldAABB, *light.light, block.sh, 1.0f);
                else if (vertexCount < ForwardLightsBlock::kMaxVertexLights)
                    vertex[vertexCount++] = &light;
                else
                    AddLightToSH(context.worldAABB, *light.light, block.sh, 1.0f);
            }

            fld::FadeAdditiveLight(context, pairs.data(), count, fadePosition, lightmapped,
                                   additiveCount > 0 ? additive[additiveCount - 1] : nullptr, additiveCount, vertex,
                                   vertexCount, block);
        }
    }

    block.additiveCount = additiveCount;
    block.vertexCount = vertexCount;
    return fld::AppendBlock(buffer, block, additive.data(), vertex);
}
