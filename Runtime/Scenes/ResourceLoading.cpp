#include "Runtime/Scenes/ResourceLoading.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Scenes/ResourceManager.h"

namespace resourceloadingdetail
{
std::string WithForwardSlashes(const char* path)
{
    std::string normalized(path);
    for (char& c : normalized)
    {
        if (c == '\\')
            c = '/';
    }
    return normalized;
}

// Loads the entry's object and what it depends on; answers the object or component the caller wants.
Object* Qualify(ResourceManager& manager, const PPtr<Object>& entry, const ResourceClassFilter& isRequested)
{
    Object* object = DereferencePPtr(entry.GetInstanceID());
    if (object == nullptr)
        return nullptr;
    manager.PreloadDependencies(object->GetInstanceID());
    if (isRequested(*object))
        return object;
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
    {
        for (size_t i = 0; i < gameObject->GetComponentCount(); i++)
        {
            Object& component = gameObject->GetComponentAtIndex(i);
            if (isRequested(component))
                return &component;
        }
    }
    return nullptr;
}

bool IsAtOrBelow(const EngineString& key, const std::string& path)
{
    if (key.size() < path.size() || CompareIgnoreCaseN(key.c_str(), path.c_str(), path.size()) != 0)
        return false;
    return key.size() == path.size() || key[path.size()] == '/' || path.empty() || path.back() == '/';
}
} // namespace resourceloadingdetail

Object* LoadResourceByPath(const char* path, const ResourceClassFilter& isRequested)
{
    ResourceManager* manager = GetResourceManager();
    if (manager == nullptr)
        return nullptr;
    const ResourceManager::Range range = manager->GetPathRange(resourceloadingdetail::WithForwardSlashes(path).c_str());
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        if (Object* found = resourceloadingdetail::Qualify(*manager, entry->second, isRequested))
            return found;
    }
    return nullptr;
}

void LoadAllResourcesByPath(const char* path, const ResourceClassFilter& isRequested, dynamic_array<Object*>& result)
{
    ResourceManager* manager = GetResourceManager();
    if (manager == nullptr)
        return;
    const std::string normalized = resourceloadingdetail::WithForwardSlashes(path);
    const ResourceManager::Range all = manager->GetContainer();
    for (auto entry = all.first; entry != all.second; ++entry)
    {
        if (!resourceloadingdetail::IsAtOrBelow(entry->first, normalized))
            continue;
        if (Object* found = resourceloadingdetail::Qualify(*manager, entry->second, isRequested))
            result.push_back(found);
    }
}
