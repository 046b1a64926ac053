#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Shaders/Glintwork/PassState.h"

class GlobalShaderState;
class PreparedGrabSet;
class Shader;
class ShaderPropertySheet;
struct SerializedPass;

namespace Glintwork
{
class SubProgram;
}

enum ShaderPassKind : int32_t
{
    kShaderPassNormal = 0,
    kShaderPassGrab = 2,
};

// The light modes a pass's LightMode tag names, in the order the names are tried.
enum ShaderLightMode : int32_t
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrepassBase = 6,
    kLightModePrepassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeDeferred = 10,
    kLightModeMeta = 11,
    kLightModeMotionVectors = 12,
    kLightModeCount = 13,
};

enum ShaderLightModeFlags : uint32_t
{
    kLightModeFlagSoftVegetation = 1,
    kLightModeFlagOnlyDirectional = 2,
};

// One pass of a runtime sub-shader: a normal pass with its programs and render state, or a grab pass that
// copies what has been rendered so far into a texture. Shared by reference count between the sub-shaders
// (and their fallback copies and use-pass users) that list it. Built, judged and released on the main
// thread; applied on the thread that renders, changing nothing in the pass but its locked variant lists.
class ShaderPass
{
public:
    using PropertyIds = dynamic_array<int32_t>;
    using TagMap = std::map<int32_t, int32_t>;

    // Null for a deferred pass on a device without deferred shading.
    static ShaderPass* CreateNormal(const SerializedPass& serialized, Shader* shader);
    static ShaderPass* CreateGrab(const SerializedPass& serialized);

    ShaderPass(const ShaderPass&) = delete;
    ShaderPass& operator=(const ShaderPass&) = delete;

    void AddReference() { ++m_ReferenceCount; }
    // The last release destroys the pass.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount; }

    void ParseLightMode();
    bool IsSupported(const char* shaderName) const;
    // Fills the state's property ids from the render-state pairs (not the stencil reference) and merges
    // them into the shader's list.
    void CollectStateProperties(const ShaderPropertySheet* defaultProperties, dynamic_array<int32_t>& shaderStateIds);
    // True when a device-state entry for the key was made now.
    bool EnsureStateEntry(int32_t key, const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB);
    // Applies the pass for the context's keywords and properties; grabs for a grab pass. outChosen (may be
    // null) receives the chosen sub-program per stage. Returns the chosen vertex sub-program, whose channel
    // mask and attribute slots the caller binds geometry by, or null.
    const Glintwork::SubProgram* Apply(int32_t stateKey, const ShaderPropertySheet* properties,
                                       GlobalShaderState& context, Shader* shader, PreparedGrabSet* preparedGrabs,
                                       Glintwork::SubProgram* outChosen[kShaderStageCount]);

    static uint32_t HashProgramInputs(const Glintwork::PassState& state, const KeywordBitSet& keywords,
                                      const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB);
    static uint32_t HashStateValues(const dynamic_array<int32_t>& statePropertyIds, const ShaderPropertySheet* sheetA,
                                    const ShaderPropertySheet* sheetB);

    Glintwork::PassState& GetState() { return m_State; }
    const Glintwork::PassState& GetState() const { return m_State; }
    const EngineString& GetName() const { return m_Name; }
    ShaderPassKind GetKind() const { return m_Kind; }
    const TagMap& GetTags() const { return m_Tags; }
    // -1 for a grab pass without a texture name, and for normal passes.
    int32_t GetGrabTextureName() const { return m_GrabTextureName; }
    const PropertyIds& GetUsedPropertyIds() const { return m_UsedPropertyIds; }
    bool HasInstancingVariant() const { return m_HasInstancingVariant; }

private:
    explicit ShaderPass(ShaderPassKind kind) : m_Kind(kind) {}
    ~ShaderPass() = default;

    void ConvertState(const SerializedPass& serialized);
    const Glintwork::SubProgram* ApplyNormal(int32_t stateKey, const ShaderPropertySheet* properties,
                                             GlobalShaderState& context, Shader* shader,
                                             Glintwork::SubProgram* outChosen[kShaderStageCount]);

    Glintwork::PassState m_State;
    EngineString m_Name;
    ShaderPassKind m_Kind;
    int32_t m_ReferenceCount = 1;
    TagMap m_Tags;
    int32_t m_GrabTextureName = -1;
    PropertyIds m_UsedPropertyIds{kMemShader};
    bool m_HasInstancingVariant = false;
};
