#include "Runtime/Core/Services/SystemInfoService.h"

#include <atomic>

namespace systeminfoservice
{
std::atomic<int (*)()> s_ProcessorCountProvider{nullptr};
// 0 until read.
std::atomic<int> s_ProcessorCount{0};
} // namespace systeminfoservice

void SetSystemProcessorCountProvider(int (*provider)())
{
    systeminfoservice::s_ProcessorCountProvider.store(provider);
    systeminfoservice::s_ProcessorCount.store(0);
}

int SystemProcessorCount()
{
    int count = systeminfoservice::s_ProcessorCount.load();
    if (count != 0)
        return count;
    int (*provider)() = systeminfoservice::s_ProcessorCountProvider.load();
    // Only the platform knows the machine; without it core assumes the least it can rely on.
    count = provider != nullptr ? provider() : 1;
    systeminfoservice::s_ProcessorCount.store(count);
    return count;
}
