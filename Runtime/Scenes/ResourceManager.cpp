#include "Runtime/Scenes/ResourceManager.h"

#include <algorithm>
#include <set>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Transfer/TransferMap.h"

namespace resourcemanagerdetail
{
constexpr int32_t kPravixScriptClassID = 115;

// One stored "m_Container" entry.
struct StoredResourceEntry
{
    EngineString first;
    PPtr<Object> second;

    // A key length and a reference.
    static constexpr size_t kMinimumStoredSize = 16;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

std::string LowerAscii(const char* text)
{
    std::string lowered(text);
    for (char& c : lowered)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

// The class of a loaded object, else the class its file records; loads nothing.
const ClassTypeRecord* ClassWithoutLoading(int32_t instanceID)
{
    if (Object* object = InstanceIDToObjectThreadSafe(instanceID, 0))
        return object->GetTypeRecord();
    PersistentManager* persistent = PersistentManagerInstance();
    return persistent != nullptr ? persistent->GetSerializedTypeOfInstanceID(instanceID) : nullptr;
}
} // namespace resourcemanagerdetail

ClassTypeRecord ResourceManager::s_TypeRecord;

void ResourceManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<ResourceManager>(&GlobalGameManager::s_TypeRecord, kClassID,
                                                                           "ResourceManager", "", false));
}

ResourceManager::ResourceManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode)
{
}

ResourceManager::Range ResourceManager::GetPathRange(const char* path) const
{
    return m_Container.equal_range(EngineString(resourcemanagerdetail::LowerAscii(path).c_str()));
}

void ResourceManager::SetDependentAssets(DependencyList dependencies)
{
    m_DependentAssets = std::move(dependencies);
    SortDependentAssets();
}

void ResourceManager::SortDependentAssets()
{
    std::sort(m_DependentAssets.begin(), m_DependentAssets.end(),
              [](const ResourceManagerDependency& a, const ResourceManagerDependency& b)
              { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); });
}

const ResourceManagerDependency* ResourceManager::FindDependencies(int32_t instanceID) const
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const ResourceManagerDependency& entry, int32_t id)
                                  { return entry.m_Object.GetInstanceID() < id; });
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return nullptr;
    return &*found;
}

void ResourceManager::PreloadDependencies(int32_t instanceID)
{
    PreloadDependencyWalk(instanceID, true);
    PreloadDependencyWalk(instanceID, false);
}

// Depth first and pre-order, with an explicit stack so that a long chain in the data cannot exhaust the
// thread's stack. Records are held by index: a load may not change them, but nothing here relies on it.
void ResourceManager::PreloadDependencyWalk(int32_t instanceID, bool scriptsOnly)
{
    struct Frame
    {
        size_t record;
        size_t next;
    };
    std::set<int32_t> visited;
    std::vector<Frame> frames;
    auto enter = [&](int32_t id)
    {
        if (visited.count(id) != 0)
            return;
        const ResourceManagerDependency* record = FindDependencies(id);
        if (record == nullptr)
            return;
        visited.insert(id);
        frames.push_back(Frame{static_cast<size_t>(record - m_DependentAssets.data()), 0});
    };
    enter(instanceID);
    while (!frames.empty())
    {
        Frame& frame = frames.back();
        if (frame.record >= m_DependentAssets.size() ||
            frame.next >= m_DependentAssets[frame.record].m_Dependencies.size())
        {
            frames.pop_back();
            continue;
        }
        const int32_t dependency = m_DependentAssets[frame.record].m_Dependencies[frame.next++].GetInstanceID();
        if (!scriptsOnly)
        {
            DereferencePPtr(dependency);
        }
        else
        {
            const ClassTypeRecord* type = resourcemanagerdetail::ClassWithoutLoading(dependency);
            if (type != nullptr && type->classID == resourcemanagerdetail::kPravixScriptClassID)
                DereferencePPtr(dependency);
        }
        enter(dependency);
    }
}

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    using resourcemanagerdetail::StoredResourceEntry;
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        for (auto& entry : m_Container)
            transfer.Transfer(entry.second, "second");
        transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    }
    else
    {
        // A checked read that finds no stored container leaves the one in memory as it is.
        std::vector<StoredResourceEntry> entries;
        if constexpr (!std::is_same_v<TransferFunction, TypeTreeTransfer>)
        {
            entries.reserve(m_Container.size());
            for (const auto& [path, object] : m_Container)
                entries.push_back(StoredResourceEntry{path, object});
        }
        TransferMap(transfer, entries, "m_Container");
        transfer.Transfer(m_DependentAssets, "m_DependentAssets");
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            m_Container.clear();
            for (StoredResourceEntry& entry : entries)
                m_Container.emplace(std::move(entry.first), entry.second);
            SortDependentAssets();
        }
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ResourceManager)

Object* ResourceManager::FindBuiltinAsset(const ClassTypeRecord& type, const char* name)
{
    BuiltinResourceList* list = ResourceManagerInstance();
    if (list == nullptr || (!list->IsReady() && std::string_view(name) != "Soft.psd"))
        return nullptr;
    Object* object = DereferencePPtr(list->FindInstanceID(type, name));
    if (object != nullptr && object->IsDerivedFrom(type))
        return object;
    if (list->IsFirstMiss(name))
        ErrorString((std::string("The resource ") + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}

ResourceManager* GetResourceManager()
{
    return static_cast<ResourceManager*>(GameManagerByIndex(kResourceManager));
}
