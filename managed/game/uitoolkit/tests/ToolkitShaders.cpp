#include "managed/game/uitoolkit/tests/ToolkitShaders.h"

#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/NameToObjectMap.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace Game
{
struct ToolkitShaders::Registry
{
    ScriptMapper* mapper = nullptr;
    std::vector<Shader*> shaders;
};

namespace
{
std::vector<Shader*> NamedShaders(const std::vector<const char*>& names)
{
    std::vector<Shader*> shaders;
    for (const char* name : names)
    {
        auto* shader = static_cast<Shader*>(
            Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetName(name);
        shaders.push_back(shader);
    }
    return shaders;
}
} // namespace

ToolkitShaders::ToolkitShaders(const std::vector<const char*>& names) : m_Registry(std::make_unique<Registry>())
{
    Register(NamedShaders(names));
}

ToolkitShaders::ToolkitShaders(std::span<Shader* const> shaders) : m_Registry(std::make_unique<Registry>())
{
    Register(std::vector<Shader*>(shaders.begin(), shaders.end()));
}

void ToolkitShaders::Register(std::vector<Shader*> shaders)
{
    m_Registry->mapper = static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    SetGameManagerByIndex(kScriptMapperManager, m_Registry->mapper);
    m_Registry->shaders = std::move(shaders);
    std::vector<NameToObjectMap::StoredPair> entries;
    for (Shader* shader : m_Registry->shaders)
        entries.push_back(NameToObjectMap::StoredPair{PPtr<Shader>(shader), EngineString(shader->GetName())});
    const_cast<NameToObjectMap&>(m_Registry->mapper->GetShaders()).Assign(entries);
}

ToolkitShaders::~ToolkitShaders()
{
    SetGameManagerByIndex(kScriptMapperManager, nullptr);
    Object::DestroyAndFree(m_Registry->mapper);
    for (Shader* shader : m_Registry->shaders)
        Object::DestroyAndFree(shader);
}
} // namespace Game
