#include "Runtime/CloudServices/CloudEventRecord.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace TessalyEngine::CloudWebService
{
CloudEventRecord* CloudEventRecord::Create()
{
    void* memory = AllocateWithLabel(sizeof(CloudEventRecord), 16, kMemCloudService, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) CloudEventRecord() : nullptr;
}

bool CloudEventRecord::Release()
{
    // The release orders this holder's use before the destruction; the acquire on the last drop
    // makes every other holder's use visible to it.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return false;
    this->~CloudEventRecord();
    FreeWithLabel(this, kMemCloudService);
    return true;
}
} // namespace TessalyEngine::CloudWebService
