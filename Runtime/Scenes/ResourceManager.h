#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"

class ClassTypeRecord;

// Resource paths in byte order: the common bytes decide, then the shorter path comes first.
struct ResourcePathLess
{
    bool operator()(const EngineString& a, const EngineString& b) const
    {
        return std::string_view(a.c_str(), a.size()) < std::string_view(b.c_str(), b.size());
    }
};

// The assets to load before one resource reaches a script, in stored order.
struct ResourceManagerDependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>, LabelledStlAllocator<PPtr<Object>, kMemResource>> m_Dependencies;

    // A reference and a count: what a stored count of records must find in the data.
    static constexpr size_t kMinimumStoredSize = 16;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// The resources that scripts ask for by path: path to object, several objects per path, and what each
// resource needs loaded first. Loaded from the global managers file; manager table index 12. Being
// listed here keeps no asset in memory. Main thread.
class ResourceManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(ResourceManager)

public:
    static constexpr int32_t kClassID = 147;

    using Container = std::multimap<EngineString, PPtr<Object>, ResourcePathLess,
                                    LabelledStlAllocator<std::pair<const EngineString, PPtr<Object>>, kMemResource>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;
    using DependencyList =
        std::vector<ResourceManagerDependency, LabelledStlAllocator<ResourceManagerDependency, kMemResource>>;

    ResourceManager(MemLabel label, ObjectCreationMode creationMode);

    bool IsExcludedFlag() const override { return true; }

    // The entries stored under the path lowered in ASCII, in the order they were added; keys are stored
    // in lower case, so a key with capitals is never found. Callers turn back slashes into slashes.
    Range GetPathRange(const char* path) const;
    // Every entry in key order.
    Range GetContainer() const { return Range(m_Container.begin(), m_Container.end()); }

    // Equal paths keep their order of adding: a new entry goes after them.
    void AddResource(const char* path, PPtr<Object> object) { m_Container.emplace(EngineString(path), object); }
    // Sorts the records by resource, as every read does, so that lookups find them.
    void SetDependentAssets(DependencyList dependencies);
    const DependencyList& GetDependentAssets() const { return m_DependentAssets; }

    // Loads what the resource's records name, reaching further through their records: first every script
    // asset on the way, then everything, depth first in stored order. Each walk visits a record once.
    void PreloadDependencies(int32_t instanceID);

    // The built-in resource of exactly this class under the name, loaded when needed; null with the
    // error "The resource <name> could not be loaded from the resource file!" when there is none.
    static Object* FindBuiltinAsset(const ClassTypeRecord& type, const char* name);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    void PreloadDependencyWalk(int32_t instanceID, bool scriptsOnly);
    // The record of the resource, or null.
    const ResourceManagerDependency* FindDependencies(int32_t instanceID) const;
    void SortDependentAssets();

    Container m_Container;
    DependencyList m_DependentAssets;
};

// The loaded resource manager, or null.
ResourceManager* GetResourceManager();
