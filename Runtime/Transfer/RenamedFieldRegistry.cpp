#include "Runtime/Transfer/RenamedFieldRegistry.h"

#include <algorithm>

#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace renamedfieldregistry
{
RenamedFieldRegistry* s_Registry = nullptr;

void Initialize(void*)
{
    if (s_Registry == nullptr)
        s_Registry = new RenamedFieldRegistry();
}

void Cleanup(void*)
{
    delete s_Registry;
    s_Registry = nullptr;
}

InitCleanupRegistration s_Registration(Initialize, Cleanup, 0);
} // namespace renamedfieldregistry

void RenamedFieldRegistry::Register(const char* typeName, const char* oldName, const char* newName)
{
    OldNameSet& names = m_Map[{typeName, newName}];
    if (std::find(names.begin(), names.end(), oldName) == names.end())
        names.emplace_back(oldName);
}

const RenamedFieldRegistry::OldNameSet* RenamedFieldRegistry::Find(const char* typeName, const char* fieldName) const
{
    const auto found = m_Map.find({typeName, fieldName});
    return found != m_Map.end() ? &found->second : nullptr;
}

RenamedFieldRegistry* GetRenamedFieldRegistry()
{
    return renamedfieldregistry::s_Registry;
}

void RegisterRenamedField(const char* typeName, const char* oldName, const char* newName)
{
    if (renamedfieldregistry::s_Registry != nullptr)
        renamedfieldregistry::s_Registry->Register(typeName, oldName, newName);
}

const RenamedFieldRegistry::OldNameSet* FindRenamedFieldSet(const RenamedFieldRegistry* map, const char* typeName,
                                                            const char* fieldName)
{
    return map != nullptr ? map->Find(typeName, fieldName) : nullptr;
}
