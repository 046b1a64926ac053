#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"

class Shader;
class ShaderPropertySheet;
struct SerializedShader;
struct SerializedSubShader;

namespace Glintwork
{
// The runtime form of a shader: the sub-shaders that run on this device, then its fallback's, and what
// cameras and materials ask of them. Sub-shaders taken out after the build stay alive in the removed
// list until the shader goes, because jobs of the frame may still use their passes. Main thread.
class IntShader
{
public:
    static constexpr int32_t kDefaultQueue = 2000;

    IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;
    ~IntShader();

    // Null when no sub-shader survived (reported unless the form says not to). Names resolved here are
    // added to dependencies unless the shader is baked.
    static IntShader* BuildFromParsedForm(const SerializedShader& parsed, dynamic_array<PPtr<Shader>>& dependencies,
                                          bool baked, Shader* owner);

    // Active and per-path sub-shaders, queue and flags. owner may be null (messages name "Unknown").
    void Analyse(const Shader* owner);
    // Moves what cannot run to the removed list; the active and per-path indices follow the analysis
    // that the caller runs next.
    void RemoveUnsupportedSubShaders();

    int32_t GetSubShaderCount() const { return int32_t(m_SubShaders.size()); }
    SubShader& GetSubShader(int32_t index) { return *m_SubShaders[size_t(index)]; }
    const SubShader& GetSubShader(int32_t index) const { return *m_SubShaders[size_t(index)]; }
    int32_t GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    int32_t GetPathSubShader(RenderPath path) const { return m_PathSubShader[path]; }

    int32_t FindSubShaderWithTag(int32_t tag, int32_t value) const;
    int32_t GetTag(int32_t tag, bool activeOnly) const;
    int32_t GetSubShaderQueue(int32_t index) const;
    // A copy of the default properties under label; the caller holds its one reference.
    ShaderPropertySheet* CreatePropertySheet(MemLabel label) const;
    const ShaderPropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    const dynamic_array<int32_t>& GetStatePropertyIds() const { return m_StatePropertyIds; }

    int32_t m_Queue = kDefaultQueue;
    // -1: the global maximum LOD applies.
    int32_t m_MaximumLOD = -1;
    bool m_IgnoreProjector = false;
    int32_t m_DisableBatching = 0;
    bool m_AnyClassicPath = false;
    EngineString m_Name;
    EngineString m_CustomEditorName;
    EngineString m_FallbackName;
    std::vector<std::pair<EngineString, EngineString>> m_Dependencies;

private:
    SubShader* BuildSubShader(const SerializedSubShader& parsed, dynamic_array<PPtr<Shader>>& dependencies, bool baked,
                              Shader* owner);
    void DeleteRemoved();

    std::vector<SubShader*> m_SubShaders;
    std::vector<SubShader*> m_RemovedSubShaders;
    int32_t m_PathSubShader[kRenderPathCount] = {-1, -1, -1, -1, -1, -1};
    int32_t m_ActiveSubShader = 0;
    dynamic_array<int32_t> m_StatePropertyIds{kMemDynamicArray};
    ShaderPropertySheet* m_DefaultProperties = nullptr;
};
} // namespace Glintwork
