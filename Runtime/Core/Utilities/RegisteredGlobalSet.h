#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

// Holder of a global ordered set whose container is created on demand under a label and destroyed by
// the init/clean-up registry's clean-up pass. Define holders as static objects; like the registry,
// they are main-thread objects and lock nothing.
template <class Set> class RegisteredGlobalSet
{
public:
    enum Mode
    {
        kCreateNow = 0,
        kCreateAtInitialization = 1,
        // Any other mode leaves creation to the owner (Create); clean-up still destroys the set.
    };

    static constexpr size_t kNameLength = 32;

    RegisteredGlobalSet(const char* name, const char* areaName, int mode, int32_t order, MemLabel label,
                        size_t alignment, InitCleanupRegistry& registry = InitCleanupRegistry::Global())
        : m_Label(label), m_Alignment(alignment)
    {
        CopyName(m_Name, name);
        CopyName(m_AreaName, areaName);
        if (mode == kCreateNow)
            Create();
        registry.Register(mode == kCreateAtInitialization ? &CreateCallback : nullptr, &DestroyCallback, order, this);
    }
    RegisteredGlobalSet(const RegisteredGlobalSet&) = delete;
    RegisteredGlobalSet& operator=(const RegisteredGlobalSet&) = delete;

    // Null until created.
    Set* Get() const { return m_Set; }

    void Create()
    {
        if (m_Set != nullptr)
            return;
        void* header =
            AllocateWithLabelDefaultOptions(sizeof(Set), m_Label, static_cast<int>(m_Alignment), __FILE__, __LINE__);
        if (header != nullptr)
            m_Set = new (header) Set();
    }

    void Destroy()
    {
        if (m_Set == nullptr)
            return;
        m_Set->~Set();
        FreeWithLabel(m_Set, m_Label);
        m_Set = nullptr;
    }

    const char* GetName() const { return m_Name; }
    const char* GetAreaName() const { return m_AreaName; }

private:
    static void CopyName(char (&target)[kNameLength], const char* source)
    {
        const char* text = source != nullptr ? source : "";
        const size_t length = std::min(std::strlen(text), kNameLength - 1);
        std::memcpy(target, text, length);
        target[length] = '\0';
    }
    static void CreateCallback(void* holder) { static_cast<RegisteredGlobalSet*>(holder)->Create(); }
    static void DestroyCallback(void* holder) { static_cast<RegisteredGlobalSet*>(holder)->Destroy(); }

    Set* m_Set = nullptr;
    MemLabel m_Label;
    size_t m_Alignment;
    char m_Name[kNameLength];
    char m_AreaName[kNameLength];
};
