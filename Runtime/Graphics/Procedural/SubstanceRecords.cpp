#include "Runtime/Graphics/Procedural/SubstanceRecords.h"

#include <cstring>

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"

void SubstanceLinkedData::Release()
{
    if (references.fetch_sub(1) != 1)
        return;
    if (SubstanceSystem* system = SubstanceSystemInstance())
    {
        system->ClearActiveLinkedData(this);
        if (handle != nullptr)
        {
            system->ForgetHandle(handle);
            system->ReleaseHandle(handle);
        }
    }
    else if (handle != nullptr)
    {
        // The system went first; no worker is left to defer to.
        substance::HandleRelease(handle);
    }
    if (!dataNotOwned && bytes != nullptr)
        FreeWithLabel(bytes, kMemSubstance);
    delete this;
}

SubstanceArchiveData::~SubstanceArchiveData()
{
    for (auto& [name, stored] : storedLinkedData)
        FreeWithLabel(stored.bytes, kMemSubstance);
}

void SubstanceArchiveData::Release()
{
    if (references.fetch_sub(1) == 1)
        delete this;
}

bool SubstanceArchiveData::StoreLinkedData(const EngineString& prototypeName, const void* data, size_t size)
{
    if (storedLinkedData.count(prototypeName) != 0)
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    uint8_t* copy = static_cast<uint8_t*>(
        AllocateWithLabel(size, kSubstanceLinkedDataAlignment, kMemSubstance, 0, __FILE__, __LINE__));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(copy, data, size);
    storedLinkedData[prototypeName] = StoredLinkedData{copy, size};
    return true;
}
