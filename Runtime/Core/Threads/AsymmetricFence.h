#pragma once
#include <atomic>

// The two halves of a handshake in which each side stores, then loads what the other side stored, and
// at least one of them must see the other's store: a publish against an announced sleep. The frequent
// side calls LightFence between its store and its load, the rare side HeavyFence. Where the system can
// make every thread of the process pass a memory barrier at once, the light half only keeps the
// compiler from reordering and the heavy half is that system call; elsewhere both are full fences.
namespace asymmetricfence
{
// Registers the process for the system's barrier once; true when it is in use.
bool ProcessBarrierAvailable();

inline void LightFence()
{
    static const bool processBarrier = ProcessBarrierAvailable();
    if (processBarrier)
        std::atomic_signal_fence(std::memory_order_seq_cst);
    else
        std::atomic_thread_fence(std::memory_order_seq_cst);
}

void HeavyFence();
} // namespace asymmetricfence
