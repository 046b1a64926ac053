#include "Runtime/Shaders/ScriptMapper.h"

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Shaders/Shader.h"

namespace scriptmapperdetail
{
// Built-in objects hidden from the user: they never shadow a shader of the project.
constexpr uint32_t kHiddenBuiltinFlags = 61;
} // namespace scriptmapperdetail

ClassTypeRecord ScriptMapper::s_TypeRecord;

void ScriptMapper::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ScriptMapper>(&GlobalGameManager::s_TypeRecord, kClassID, "ScriptMapper", "", false));
}

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    if ((transfer.GetFlags() & kTransferPreloadedOnly) == 0 || m_PreloadShaders)
        transfer.Transfer(m_Shaders, "m_Shaders");
    transfer.Transfer(m_PreloadShaders, "m_PreloadShaders");
    transfer.Align();
}

Shader* ScriptMapper::FindByExactName(const char* name) const
{
    Shader* found = nullptr;
    const auto [first, last] = m_Shaders.m_NameToObject.equal_range(name);
    for (auto entry = first; entry != last; ++entry)
    {
        Shader* shader = entry->second.Dereference();
        if (shader == nullptr)
            continue;
        const uint32_t hidden = scriptmapperdetail::kHiddenBuiltinFlags;
        if (found != nullptr && (shader->GetHideFlags() & hidden) == hidden)
            continue;
        found = shader;
    }
    return found;
}

Shader* ScriptMapper::FindShaderByName(const char* name) const
{
    if (Shader* shader = FindByExactName(name))
        return shader;
    const char* alias = GetAlias(name);
    return alias != nullptr ? FindByExactName(alias) : nullptr;
}

ScriptMapper* ScriptMapperInstance()
{
    return static_cast<ScriptMapper*>(GameManagerByIndex(kScriptMapperManager));
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ScriptMapper)
