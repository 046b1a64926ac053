#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Settings/SettingsReferences.h"

// The shader of one built-in rendering feature and how it is chosen.
struct BuiltinShaderSettings
{
    ShaderReference m_Shader;
    int32_t m_Mode = 1;

    static const char* GetTypeString() { return "BuiltinShaderSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Shader, "m_Shader");
    }
};

struct TierGraphicsSettings
{
    int32_t renderingPath = 0;
    bool useCascadedShadowMaps = false;

    static const char* GetTypeString() { return "TierGraphicsSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderingPath, "renderingPath");
        transfer.Transfer(useCascadedShadowMaps, "useCascadedShadowMaps");
        transfer.Align();
    }
};

// Which shader each built-in rendering feature uses, the shaders always included or preloaded, the
// default sprite material and the per-tier rendering path. Manager table index 6. Main thread.
class GraphicsSettings : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(GraphicsSettings)

public:
    static constexpr int32_t kClassID = 30;
    static constexpr int kTransferVersion = 9;
    enum BuiltinShaderKind : int
    {
        kDeferredShading = 0,
        kDeferredReflections = 1,
        kLegacyDeferredLighting = 2,
        kScreenSpaceShadows = 3,
        kDepthNormals = 4,
        kMotionVectors = 5,
        kLightHalo = 6,
        kLensFlare = 7,
    };

    GraphicsSettings(MemLabel label, ObjectCreationMode creationMode);

    // Every mode back to 1 and the tiers zeroed; shaders, lists and the sprite material stay.
    void SecondaryReset() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Any kind outside the table selects the deferred-shading settings.
    const BuiltinShaderSettings& GetBuiltinShaderSettings(int kind) const;
    // Tier 0, 1 or 2; others are clamped into that range.
    const TierGraphicsSettings& GetTierSettings(int tier) const;
    // The sprite material for variant 0, none for any other.
    MaterialReference GetDefaultSpriteMaterial(int variant) const;
    const dynamic_array<ShaderReference>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    // Warms up each preloaded collection that still exists, in list order; others are skipped silently.
    void PreloadShaders() const;

    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_DeferredReflections;
    BuiltinShaderSettings m_ScreenSpaceShadows;
    BuiltinShaderSettings m_LegacyDeferred;
    BuiltinShaderSettings m_MotionVectors;
    BuiltinShaderSettings m_DepthNormals;
    BuiltinShaderSettings m_LightHalo;
    BuiltinShaderSettings m_LensFlare;
    dynamic_array<ShaderReference> m_AlwaysIncludedShaders;
    dynamic_array<ShaderVariantCollectionReference> m_PreloadedShaders;
    MaterialReference m_SpritesDefaultMaterial;
    TierGraphicsSettings m_TierSettings_Tier1;
    TierGraphicsSettings m_TierSettings_Tier2;
    TierGraphicsSettings m_TierSettings_Tier3;
};

// The loaded graphics settings, or null (`GraphicsSettingsInstance`).
GraphicsSettings* GetGraphicsSettings();
