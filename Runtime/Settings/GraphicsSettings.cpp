#include "Runtime/Settings/GraphicsSettings.h"

#include <algorithm>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Settings/GraphicsSettingsServices.h"

namespace graphicssettingsdetail
{
void CreateRenderRegistries()
{
    if (RenderRegistriesService* registries = GetRenderRegistriesService())
        registries->CreateRegistries();
}

void DestroyRenderRegistries()
{
    if (RenderRegistriesService* registries = GetRenderRegistriesService())
        registries->DestroyRegistries();
}
} // namespace graphicssettingsdetail

ClassTypeRecord GraphicsSettings::s_TypeRecord;

void GraphicsSettings::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<GraphicsSettings>(&GlobalGameManager::s_TypeRecord, kClassID,
                                                                             "GraphicsSettings", "", false);
    registration.staticInitialize = &graphicssettingsdetail::CreateRenderRegistries;
    registration.staticCleanup = &graphicssettingsdetail::DestroyRenderRegistries;
    GetTypeRegistry().RegisterClass(registration);
}

GraphicsSettings::GraphicsSettings(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_AlwaysIncludedShaders(kMemRenderer), m_PreloadedShaders(kMemRenderer)
{
}

void GraphicsSettings::SecondaryReset()
{
    for (BuiltinShaderSettings* settings :
         {&m_Deferred, &m_DeferredReflections, &m_ScreenSpaceShadows, &m_LegacyDeferred, &m_MotionVectors,
          &m_DepthNormals, &m_LightHalo, &m_LensFlare})
        settings->m_Mode = 1;
    m_TierSettings_Tier1 = TierGraphicsSettings();
    m_TierSettings_Tier2 = TierGraphicsSettings();
    m_TierSettings_Tier3 = TierGraphicsSettings();
}

// The stored order differs from the member order; references are remapped in member order.
template <class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kTransferVersion);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        for (BuiltinShaderSettings* settings :
             {&m_Deferred, &m_DeferredReflections, &m_ScreenSpaceShadows, &m_LegacyDeferred, &m_MotionVectors,
              &m_DepthNormals, &m_LightHalo, &m_LensFlare})
            transfer.Transfer(settings->m_Shader, "m_Shader");
        transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
        transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
        transfer.Transfer(m_SpritesDefaultMaterial, "m_SpritesDefaultMaterial");
    }
    else
    {
        transfer.Transfer(m_Deferred, "m_Deferred");
        transfer.Transfer(m_DeferredReflections, "m_DeferredReflections");
        transfer.Transfer(m_ScreenSpaceShadows, "m_ScreenSpaceShadows");
        transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
        transfer.Transfer(m_DepthNormals, "m_DepthNormals");
        transfer.Transfer(m_MotionVectors, "m_MotionVectors");
        transfer.Transfer(m_LightHalo, "m_LightHalo");
        transfer.Transfer(m_LensFlare, "m_LensFlare");
        transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
        transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
        transfer.Transfer(m_SpritesDefaultMaterial, "m_SpritesDefaultMaterial");
        transfer.Transfer(m_TierSettings_Tier1, "m_TierSettings_Tier1");
        transfer.Transfer(m_TierSettings_Tier2, "m_TierSettings_Tier2");
        transfer.Transfer(m_TierSettings_Tier3, "m_TierSettings_Tier3");
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(GraphicsSettings)

const BuiltinShaderSettings& GraphicsSettings::GetBuiltinShaderSettings(int kind) const
{
    switch (kind)
    {
    case kDeferredReflections:
        return m_DeferredReflections;
    case kLegacyDeferredLighting:
        return m_LegacyDeferred;
    case kScreenSpaceShadows:
        return m_ScreenSpaceShadows;
    case kDepthNormals:
        return m_DepthNormals;
    case kMotionVectors:
        return m_MotionVectors;
    case kLightHalo:
        return m_LightHalo;
    case kLensFlare:
        return m_LensFlare;
    default:
        return m_Deferred;
    }
}

const TierGraphicsSettings& GraphicsSettings::GetTierSettings(int tier) const
{
    const TierGraphicsSettings* tiers[] = {&m_TierSettings_Tier1, &m_TierSettings_Tier2, &m_TierSettings_Tier3};
    return *tiers[std::min(std::max(tier, 0), 2)];
}

MaterialReference GraphicsSettings::GetDefaultSpriteMaterial(int variant) const
{
    return variant == 0 ? m_SpritesDefaultMaterial : MaterialReference();
}

void GraphicsSettings::PreloadShaders() const
{
    ShaderPreloadService* preload = GetShaderPreloadService();
    if (preload == nullptr)
        return;
    for (const ShaderVariantCollectionReference& reference : m_PreloadedShaders)
        if (Object* collection = DereferencePPtr(reference.instanceID))
            preload->WarmUp(*collection);
}

GraphicsSettings* GetGraphicsSettings()
{
    return static_cast<GraphicsSettings*>(GameManagerByIndex(kGraphicsSettingsManager));
}
