#include "Runtime/Core/Threads/AsymmetricFence.h"

#include <cstdlib>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace asymmetricfence
{
namespace
{
bool RegisterProcessBarrier()
{
#if defined(__linux__) && defined(SYS_membarrier)
    const long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
           syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}
} // namespace

bool ProcessBarrierAvailable()
{
    static const bool available = RegisterProcessBarrier();
    return available;
}

void HeavyFence()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
#if defined(__linux__) && defined(SYS_membarrier)
    // Every other running thread of the process passes a full barrier before the call returns, so a
    // light fence on any of them orders as a full one would against this side. The call cannot fail once
    // the process is registered; going on without it could lose a wake for good.
    if (ProcessBarrierAvailable() && syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
        std::abort();
#endif
}
} // namespace asymmetricfence
