#include "Platform/Pravix/CollectorGate.h"

#if defined(__SANITIZE_THREAD__)
#define GC_THREADS
#include <dlfcn.h>
#include <gc/gc.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace pravix
{
namespace
{
std::atomic<bool> g_Held{false};
thread_local int t_Held = 0;

// The restart signal only has to end the stopped thread's wait in the collector's handler.
void EndStoppedWait(int) {}
} // namespace

void CollectorGate::InstallRestartHandler()
{
    // The C library's own sigaction, not the sanitizer's, which would keep the collector's handler.
    using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    auto* install = libc != nullptr ? reinterpret_cast<SigactionFunction>(dlsym(libc, "sigaction")) : nullptr;
    if (install == nullptr)
        return;
    struct sigaction action = {};
    action.sa_handler = &EndStoppedWait;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    install(GC_get_thr_restart_signal(), &action, nullptr);
}

void CollectorGate::Enter()
{
    if (t_Held++ > 0)
        return;
    while (g_Held.exchange(true, std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void CollectorGate::Leave()
{
    if (--t_Held == 0)
        g_Held.store(false, std::memory_order_release);
}

int CollectorGate::Open()
{
    const int held = t_Held;
    if (held > 0)
    {
        t_Held = 1;
        Leave();
    }
    return held;
}

void CollectorGate::Close(int held)
{
    if (held == 0)
        return;
    Enter();
    t_Held = held;
}
} // namespace pravix
#endif
