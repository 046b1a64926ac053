#include "Runtime/Camera/Halos/HaloList.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace halolistdetail
{
HaloList* s_Instance = nullptr;
}

int32_t HaloList::AddHalo()
{
    const int32_t id = m_Halos.empty() ? 1 : m_Halos[m_Halos.size() - 1].id + 1;
    HaloRecord record{};
    record.color = ColorRGBA32(0, 0, 0, 255);
    record.size = 1.0f;
    record.id = id;
    record.layerMask = 1;
    m_Halos.push_back(record);
    return id;
}

void HaloList::RemoveHalo(int32_t id)
{
    HaloRecord* found = FindHalo(id);
    if (found == nullptr)
        return;
    std::copy(found + 1, m_Halos.end(), found);
    m_Halos.resize(m_Halos.size() - 1);
}

HaloRecord* HaloList::FindHalo(int32_t id)
{
    HaloRecord* found =
        std::find_if(m_Halos.begin(), m_Halos.end(), [id](const HaloRecord& halo) { return halo.id == id; });
    return found != m_Halos.end() ? found : nullptr;
}

HaloList* HaloListInstance()
{
    return halolistdetail::s_Instance;
}

void CreateHaloList()
{
    if (halolistdetail::s_Instance != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(HaloList), alignof(HaloList), kMemRenderer, 0, __FILE__, __LINE__);
    halolistdetail::s_Instance = new (memory) HaloList;
}

void DestroyHaloList()
{
    HaloList* list = halolistdetail::s_Instance;
    if (list == nullptr)
        return;
    halolistdetail::s_Instance = nullptr;
    list->~HaloList();
    FreeWithLabel(list, kMemRenderer);
}
