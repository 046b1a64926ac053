#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/Shaders/TessalyPropertySheet.h"

class GlobalShaderState;
class Matrix4x4f;
class ShaderPass;
class Texture;

namespace Glintwork
{
class SubProgram;
}

enum MaterialInstanceFlags : uint32_t
{
    kMaterialInstanceNone = 0,
    // The caller knows it instantiates outside play mode; no leak is reported.
    kMaterialInstanceQuietOutsidePlayMode = 1,
};

class Material;
// Makes the object a renderer's instance of source becomes, for a material class with run-time state
// of its own; null for a source it does not handle. Instancing then copies the Material part as for
// any material.
using MaterialInstanceCloneFunction = Material* (*)(Material& source);
// Filled by the module that owns such a class; without one every instance is a plain Material.
struct MaterialInstanceCloneFunctionSlot;
inline void SetMaterialInstanceCloneFunction(MaterialInstanceCloneFunction clone)
{
    ModuleServiceSlot<MaterialInstanceCloneFunctionSlot, MaterialInstanceCloneFunction>::Set(clone);
}
inline MaterialInstanceCloneFunction GetMaterialInstanceCloneFunction()
{
    return ModuleServiceSlot<MaterialInstanceCloneFunctionSlot, MaterialInstanceCloneFunction>::Get();
}

// A shader bound to saved property values and a few settings. What is stored (shader, keywords, lightmap
// flags, custom queue, saved properties) is kept here; the runtime form rendering reads (built sheet,
// keyword set, tag overrides, state hashes) lives in a SharedMaterialData snapshot, built on demand and
// copied before every write while others hold it. Main thread; other threads see only snapshots.
class Material : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Material)

public:
    static constexpr int32_t kClassID = 21;
    static constexpr int kVersion = 6;
    static constexpr uint32_t kDefaultLightmapFlags = 5;
    // Hidden, not saved, not unloaded: the engine's own materials.
    static constexpr uint32_t kBuiltinHideFlags = 61;
    static constexpr const char* kInstanceSuffix = " (Instance)";

    Material(MemLabel label, ObjectCreationMode creationMode);
    ~Material() override;

    // Registered, reset and awoken with the mode.
    static Material* CreateNew(AwakeMode awakeMode, MemLabel label);
    static Material* CreateFromShader(Shader& shader, uint32_t hideFlags);
    static Material* CreateFromMaterial(Material& source, uint32_t hideFlags);
    // The renderer's own copy of material (null: the "Standard" shader's), named "… (Instance)"; the
    // material itself when it already is that renderer's instance.
    static Material* GetInstanceForRenderer(Material* material, int32_t rendererInstanceID, uint32_t flags);

    void CopySettingsFrom(Material& source);
    void CopyPropertiesFromMaterial(Material& source);

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;
    size_t GetExtraMemoryBytes() const override;

    // Defined in MaterialTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Shader and queue.
    void SetShader(Shader* shader);
    // The shader, else the error shader; null when neither exists.
    Shader* GetShaderOrDefault() const;
    int32_t GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }
    // The custom queue when 0 or more, else the shader's; 2000 without any shader.
    int32_t GetRenderQueue() const;
    void SetCustomRenderQueue(int32_t queue) { m_CustomRenderQueue = queue; }
    int32_t GetCustomRenderQueue() const { return m_CustomRenderQueue; }

    // Passes of the active sub-shader; 0 without any shader.
    int32_t PassCount() const;
    // Applies pass of subShader with this material's snapshot and the state's keywords ORed with its own;
    // the state's keyword set is restored afterwards. Null, applying nothing, without any shader or when
    // the indices name no pass.
    const Glintwork::SubProgram* ApplyPass(int32_t pass, GlobalShaderState& state, int32_t subShader = 0);
    const Glintwork::SubProgram* ApplyPass(ShaderPass& pass, Shader* shader, GlobalShaderState& state);

    // Property setters: a saved value of the name is overwritten (none is added), then the sheet.
    void SetFloatProperty(int32_t name, float value);
    void SetColorProperty(int32_t name, const ColorRGBAf& color);
    void SetColorComponent(int32_t name, int component, float value);
    void SetMatrixProperty(int32_t name, const Matrix4x4f& matrix);
    void SetTextureProperty(int32_t name, Texture* texture);
    void SetTextureScaleAndOffset(int32_t name, const Vector2f& scale, const Vector2f& offset);
    // Component 0, 1 scale x, y; 2, 3 offset x, y.
    void SetTextureScaleOffsetComponent(int32_t name, int component, float value);

    // Getters build first; absent properties give 0, (0,0,0,0), null and (1,1,0,0).
    float GetFloatProperty(int32_t name);
    ColorRGBAf GetColorProperty(int32_t name);
    // The saved texture: null when the name is not saved, whatever the sheet holds.
    Texture* GetTextureProperty(int32_t name);
    // Scale x, y, offset x, y.
    Vector4f GetTextureScaleAndOffset(int32_t name);
    bool HasPropertyId(int32_t name);

    // Keywords and tags.
    void EnableKeyword(const char* name);
    void DisableKeyword(const char* name);
    std::vector<EngineString> GetShaderKeywords() const;
    const EngineString& GetShaderKeywordString() const { return m_ShaderKeywords; }
    // An empty value removes the override.
    void SetTagOverride(const char* tag, const char* value);

    // The snapshot protocol.
    void UnshareSharedData();
    // Builds and updates the hashes as needed; the caller owns one reference.
    SharedMaterialData* RetainSharedData();
    // Only a built, clean record; null otherwise. Never builds.
    SharedMaterialData* TryRetainSharedData() const;
    void NotifyPropertyChanged(int32_t name);
    void UpdateStateHashes();
    // The current record without a reference, for the main thread; null before the first need.
    const SharedMaterialData* GetSharedData() const { return m_SharedData; }

    void BuildProperties();
    // Drops the built sheet; the next use rebuilds (graphics reload).
    void InvalidateProperties();
    // Every material whose record was built for shader (null: for no shader) is pointed at the error shader.
    static void ResetMaterialsUsingShader(const Shader* shader);

    TessalyPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const TessalyPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    int32_t GetOwnerRendererInstanceID() const { return m_OwnerRendererInstanceID; }
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }

private:
    SharedMaterialData& EnsureSharedData();
    void ApplyShaderChange();
    void UpdateKeywordString();
    void BuildPropertiesIfNeeded();
    // Builds when needed, then copies the record for writing.
    ShaderPropertySheet& SheetForWrite();
    Shader* ResolveShader() const { return m_Shader.Dereference(); }
    bool ShaderHasRuntime() const;
    // Restores the state's keywords on every path.
    const Glintwork::SubProgram* ApplyWithKeywords(ShaderPass& pass, Shader* shader, GlobalShaderState& state);
    // Saved maps written sorted by name and the tag overrides as names; see MaterialTransfer.h.
    template <class TransferFunction> void TransferTags(TransferFunction& transfer);
    void StoreTagOverrides(const std::vector<std::pair<EngineString, EngineString>>& pairs);
    void PrepareSavedPropertiesForWrite();

    PPtr<Shader> m_Shader;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRendererInstanceID = 0;
    TessalyPropertySheet m_SavedProperties;
    EngineString m_ShaderKeywords;
    uint32_t m_LightmapFlags = kDefaultLightmapFlags;
    SharedMaterialData* m_SharedData = nullptr;
};
