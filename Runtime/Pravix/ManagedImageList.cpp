#include "Runtime/Pravix/ManagedImageList.h"

#include <atomic>

namespace managedimagelistdetail
{
std::atomic<const ManagedImageListService*> g_Service{nullptr};
}

void SetManagedImageListService(const ManagedImageListService* service)
{
    managedimagelistdetail::g_Service.store(service, std::memory_order_release);
}

const ManagedImageListService* GetManagedImageListService()
{
    return managedimagelistdetail::g_Service.load(std::memory_order_acquire);
}
