// The entry point of every benchmark binary: the memory manager is set up the way the player does it,
// so labelled allocations are measured on the allocators they really use.
#include <benchmark/benchmark.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"

int main(int argc, char** argv)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
