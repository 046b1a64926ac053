#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

namespace substance
{
struct Handle;
}

// The shared run-time records of the Substance system: linked data shared by the materials linked
// together, and the run-time data of a package.

// Linked bytes and the kit handle made from them; one reference per material data that points here.
struct SubstanceLinkedData
{
    uint8_t* bytes = nullptr;
    size_t size = 0;
    substance::Handle* handle = nullptr;
    std::atomic<int32_t> references{1};
    // The bytes are the package's stored linked data and are not freed here.
    bool dataNotOwned = false;
    // Indices into the memory budget table.
    int32_t activeLevel = 0;
    int32_t idleLevel = 4;

    void AddReference() { references.fetch_add(1); }
    // At the last reference: the handle leaves its users, the budget and the kit, the bytes are
    // freed unless not owned, and the record is freed.
    void Release();
};

// A package's run-time data: its assembly, the prototypes pushed in the current link and the linked
// data stored per prototype name.
struct SubstanceArchiveData
{
    struct StoredLinkedData
    {
        uint8_t* bytes = nullptr;
        size_t size = 0;
    };

    std::vector<uint8_t> assembly;
    bool pushedInThisLink = false;
    std::set<EngineString> pushedPrototypes;
    std::map<EngineString, StoredLinkedData> storedLinkedData;
    std::atomic<int32_t> references{1};

    SubstanceArchiveData() = default;
    SubstanceArchiveData(const SubstanceArchiveData&) = delete;
    SubstanceArchiveData& operator=(const SubstanceArchiveData&) = delete;
    ~SubstanceArchiveData();

    void AddReference() { references.fetch_add(1); }
    void Release();
    // Copies the bytes under the name; false, with a warning, when the name has some already or the
    // memory is not there.
    bool StoreLinkedData(const EngineString& prototypeName, const void* bytes, size_t size);
};
