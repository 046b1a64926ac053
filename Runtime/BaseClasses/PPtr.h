#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Object.h"

// Turns an instance id back into its object: the map on the main thread without the lock, else a load
// through the persistent manager. 0 is null.
Object* DereferencePPtr(int32_t instanceID);

// A persistent pointer: in memory one instance id, so it stays valid across unloading and reloading of
// its target. Dereferencing may load the target; use it on the main thread.
template <class T> class PPtr
{
public:
    PPtr() = default;
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // Null when the target is gone, cannot be loaded, or is not a T.
    T* Dereference() const
    {
        Object* object = DereferencePPtr(m_InstanceID);
        if (object == nullptr || !object->IsDerivedFrom(*T::GetStaticTypeRecord()))
            return nullptr;
        return static_cast<T*>(object);
    }
    T* operator->() const { return Dereference(); }
    T& operator*() const { return *Dereference(); }
    operator T*() const { return Dereference(); }

    // Stored as "PPtr<ClassName>" holding "m_FileID" and "m_PathID". TransferPPtrFields is the
    // backends' own, found beside the backend's type where a routine is instantiated.
    static const char* GetTypeString() { return T::GetPPtrTypeString(); }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }
    friend bool operator<(const PPtr& a, const PPtr& b) { return a.m_InstanceID < b.m_InstanceID; }

private:
    int32_t m_InstanceID = 0;
};

static_assert(sizeof(PPtr<Object>) == 4, "a PPtr is one instance id in memory");
