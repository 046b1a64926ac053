#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

namespace scriptmappermaterialsdetail
{
Material* s_DefaultMaterial = nullptr;
Material* s_StandardMaterial = nullptr;
Material* s_StencilWriteMaterial = nullptr;

void CreateDefaultMaterial()
{
    if (s_DefaultMaterial != nullptr)
        return;
    s_DefaultMaterial = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (s_DefaultMaterial != nullptr)
        s_DefaultMaterial->SetHideFlags(Material::kBuiltinHideFlags);
}

Material* MaterialOfShader(Material*& cached, const char* shaderName)
{
    if (cached != nullptr)
        return cached;
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(shaderName) : nullptr;
    if (shader != nullptr)
        cached = Material::CreateFromShader(*shader, Material::kBuiltinHideFlags);
    return cached;
}
} // namespace scriptmappermaterialsdetail

Material* ScriptMapper::GetDefaultMaterial()
{
    return scriptmappermaterialsdetail::s_DefaultMaterial;
}

Material* ScriptMapper::GetStandardMaterial()
{
    using namespace scriptmappermaterialsdetail;
    return MaterialOfShader(s_StandardMaterial, "Standard");
}

Material* ScriptMapper::GetStencilWriteMaterial()
{
    using namespace scriptmappermaterialsdetail;
    return MaterialOfShader(s_StencilWriteMaterial, "Hidden/Internal-StencilWrite");
}

void ScriptMapper::InitializeBuiltinMaterials()
{
    EngineCallbacks::Get().initializedEngineGraphics.Register(&scriptmappermaterialsdetail::CreateDefaultMaterial);
}

void ScriptMapper::CleanupBuiltinMaterials()
{
    using namespace scriptmappermaterialsdetail;
    EngineCallbacks::Get().initializedEngineGraphics.Unregister(&CreateDefaultMaterial);
    s_DefaultMaterial = nullptr;
    s_StandardMaterial = nullptr;
    s_StencilWriteMaterial = nullptr;
}
