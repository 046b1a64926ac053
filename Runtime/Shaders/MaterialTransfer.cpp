#include "Runtime/Shaders/MaterialTransfer.h"

#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"

void Material::PrepareSavedPropertiesForWrite()
{
    // A material never built still stores every property its shader declares.
    if (m_SharedData != nullptr && m_SharedData->IsBuilt())
        return;
    const Shader* shader = ResolveShader();
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime != nullptr && runtime->GetDefaultProperties() != nullptr)
        m_SavedProperties.AddMissingFromSheet(*runtime->GetDefaultProperties());
}

void Material::StoreTagOverrides(const std::vector<std::pair<EngineString, EngineString>>& pairs)
{
    std::map<EngineString, EngineString> byName;
    for (const auto& [name, value] : pairs)
        byName.emplace(name, value);
    EnsureSharedData();
    UnshareSharedData();
    m_SharedData->tagOverrides.clear();
    for (const auto& [name, value] : byName)
    {
        const int32_t tag = ShaderTagRegistry::GetOrRegister(name.c_str());
        const int32_t valueID = ShaderTagRegistry::GetOrRegister(value.c_str());
        if (tag >= 0)
            m_SharedData->SetTagOverride(tag, valueID);
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Material)
