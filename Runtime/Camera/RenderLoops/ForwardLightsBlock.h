#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/GfxDevice/RenderNode.h"

struct LightProbeContext;
class SharedLightData;
struct VisibleLight;
struct VisibleLightList;

// One light of a node's list: its index in the camera's visible lights and how much it matters there.
struct LightImportance
{
    uint32_t lightIndex;
    float importance;
};
static_assert(sizeof(LightImportance) == 8);

// What the forward loop knows of the node it prepares.
struct ForwardLightingContext
{
    enum Flags : uint8_t
    {
        kStaticLightmap = 1 << 0,
        kVertexLit = 1 << 1,
        kLightProbes = 1 << 2,
        kNoAdditivePass = 1 << 3,
        kOnlyDirectional = 1 << 4,
    };
    uint8_t flags = 0;
    int32_t pixelLightLimit = 4;
    SphericalHarmonicsL2 ambient = {};
    uint32_t layer = 0;
    AABB worldAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    // The scene's light probes and what the node holds of them, read with kLightProbes.
    const LightProbeContext* lightProbes = nullptr;
    uint8_t lightProbeUsage = RendererData::kLightProbesOff;
    bool explicitProbeData = false;
    int32_t probeCacheIndex = -1;
    NodeProbeSample probeSample;
};

// A node's forward lighting: the main light, the per-pixel additive lights, up to four vertex lights
// and the spherical-harmonics share of the rest. Blocks sit one after another in a byte buffer; the
// lights follow each header, additive ones first.
struct ForwardLightsBlock
{
    static constexpr int kMaxVertexLights = 4;
    static constexpr int kMaxVertexLitLights = 8;

    SphericalHarmonicsL2 sh;
    const VisibleLight* mainLight;
    int32_t additiveCount;
    int32_t vertexCount;
    float additiveFade;
    float vertexFade;
    float mainLightOcclusion;

    const VisibleLight* const* GetLights() const
    {
        return reinterpret_cast<const VisibleLight* const*>(reinterpret_cast<const uint8_t*>(this) + sizeof(*this));
    }
    size_t GetSize() const { return sizeof(*this) + sizeof(VisibleLight*) * size_t(additiveCount + vertexCount); }
};

// Appends the node's block to the buffer and returns its start offset. entries are the node's sorted
// list; hasOffscreen is the list's off-screen bit.
size_t BuildForwardLightsBlock(dynamic_array<uint8_t>& buffer, const LightImportance* entries, size_t entryCount,
                               bool hasOffscreen, const VisibleLightList& lights,
                               const ForwardLightingContext& context);
// Adds the light's share, times the weight, to the spherical harmonics of a node with these bounds.
void AddLightToSH(const AABB& nodeBounds, const SharedLightData& light, SphericalHarmonicsL2& sh, float weight);
