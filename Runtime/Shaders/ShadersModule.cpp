#include "Runtime/Core/Modules/ModuleRegistration.h"

#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderObjectService.h"
#include "Runtime/Shaders/ShaderPropertyLookup.h"
#include "Runtime/Shaders/ShaderService.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/ShaderVariantCollection.h"
#include "Runtime/Shaders/Wind/WindManager.h"
#include "Runtime/Shaders/Wind/WindShaderProperties.h"
#include "Runtime/Shaders/Wind/WindZone.h"
#include "Runtime/Time/TimeManager.h"

namespace shadersmoduledetail
{
class ShaderServiceImpl final : public ShaderService
{
public:
    void CreateGlobalShaderState() override { GlobalShaderState::Create(); }
    void DestroyGlobalShaderState() override { GlobalShaderState::Destroy(); }
};

class ShaderObjectServiceImpl final : public ShaderObjectService
{
public:
    void LoadBuiltinShaders(Shader::BuiltinAssetLookup findBuiltinAsset) override
    {
        Shader::SetBuiltinAssetLookup(findBuiltinAsset);
        Shader::GetErrorShader();
    }
    // Loaded and built now, so that the first frame that draws with them does not.
    void PrepareAlwaysIncludedShaders() override
    {
        const GraphicsSettings* settings = GetGraphicsSettings();
        if (settings == nullptr)
            return;
        for (const ShaderReference& reference : settings->GetAlwaysIncludedShaders())
            if (Shader* shader = PPtr<Shader>(reference.instanceID).Dereference())
                shader->ParseIfNeeded();
    }
    void SetBuiltinShaderTimeValuesFromTimeManager() override
    {
        if (const TimeManager* time = GetTimeManager())
            SetBuiltinShaderTimeValues(float(time->GetFrameTime()), time->GetDeltaTime(), time->GetSmoothDeltaTime());
    }
    void ApplyPendingUpdates() override { Shader::ProcessPendingUpdates(); }
};

ShaderServiceImpl s_Service;
ShaderObjectServiceImpl s_ObjectService;

void RegisterShadersModule()
{
    ShaderKeywordRegistry::Create();
    ShaderTagRegistry::Create();
    Shader::RegisterObjectClass();
    ScriptMapper::RegisterObjectClass();
    Material::RegisterObjectClass();
    ScriptMapper::InitializeBuiltinMaterials();
    RegisterWarmUpVertexLayout();
    AssignWindShaderPropertyNames();
    CreateWindManager();
    SetShaderService(&s_Service);
    SetShaderObjectService(&s_ObjectService);
}

void CleanupShadersModule()
{
    SetShaderService(nullptr);
    SetShaderObjectService(nullptr);
    ScriptMapper::CleanupBuiltinMaterials();
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    // The pool that lent the grab textures is gone by now.
    GrabPass::ForgetFrameTextures();
    GlobalShaderState::Destroy();
    DestroyWindManager();
    ClearWindZoneList();
    ShaderKeywordRegistry::Destroy();
    ShaderTagRegistry::Destroy();
}
} // namespace shadersmoduledetail

TESSALY_MODULE_REGISTRATION(tessaly_shaders, &shadersmoduledetail::RegisterShadersModule,
                            &shadersmoduledetail::CleanupShadersModule);
