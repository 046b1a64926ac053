#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Containers/DynamicArray.h"

class ShaderPass;

namespace Glintwork
{
// The render paths a pass's light mode serves, as bits of a sub-shader's path mask.
enum RenderPath : int32_t
{
    kRenderPathVertex = 0,
    kRenderPathVertexLightmapped = 1,
    kRenderPathForward = 2,
    kRenderPathPrepass = 3,
    kRenderPathDeferred = 4,
    kRenderPathMotionVectors = 5,
    kRenderPathCount = 6,
    kRenderPathNone = 6,
};

RenderPath RenderPathOfLightMode(int32_t lightMode);

// One sub-shader of a runtime shader: its passes (one reference held on each), tags, LOD and what the
// analysis finds about render paths and shadows. Built, copied and released on the main thread.
class SubShader
{
public:
    using TagMap = std::map<int32_t, int32_t>;

    SubShader() = default;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Takes over a reference the caller holds.
    void AddPass(ShaderPass* pass);
    // Shares the source's passes and copies its tags, LOD and shadow data; the path data is left to the
    // analysis and the queue to the shader's.
    void CopyFrom(const SubShader& source);
    // Appends every pass named exactly so, with a reference of its own.
    void CollectPassesByName(const char* name, dynamic_array<ShaderPass*>& out) const;
    // The first pass whose light mode reads SHADOWCASTER in any letter case, or -1.
    int32_t FindShadowCasterPass() const;

    // Drops the unsupported passes and those of the same paths and light modes; false when the
    // sub-shader cannot run (a vertex-lit pass that cannot runs silently drops it all).
    bool Judge(const char* shaderName);
    void Analyse(const char* shaderName, int32_t instanceID);

    int32_t GetPassCount() const { return int32_t(m_Passes.size()); }
    ShaderPass* GetPass(int32_t index) const { return m_Passes[size_t(index)]; }
    const TagMap& GetTags() const { return m_Tags; }
    // -1 without the tag.
    int32_t GetTag(int32_t tag) const;

    TagMap m_Tags;
    int32_t m_LOD = 0;
    uint32_t m_PathMask = 0;
    bool m_HasForwardAddPass = false;
    bool m_ForwardBaseOnlyDirectional = false;
    bool m_ForwardAddShadows = false;
    bool m_ClassicPath = false;
    bool m_CastsShadows = true;
    int32_t m_ShadowCasterPass = -1;
    int32_t m_Queue = -1;

private:
    dynamic_array<ShaderPass*> m_Passes{kMemDynamicArray};
};

// A queue name as a tag spells it ("Geometry", "transparent-10"); false when it names no queue.
bool ParseQueueName(const char* text, int32_t& queue);
} // namespace Glintwork
