#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"

// The labelled allocation entry points every subsystem calls. Alignments are raised to a multiple of
// at least 16; a failed request returns null after the out-of-memory report (or silently with
// kAllocateOptionReturnNullOnFailure). None of them throws.
void* AllocateWithLabel(size_t size, int alignment, MemLabel label, uint32_t options, const char* file, int line);
void* AllocateWithLabelDefaultOptions(size_t size, MemLabel label, int alignment, const char* file, int line);
void* ReallocateWithLabel(void* p, size_t size, int alignment, MemLabel label, uint32_t options, const char* file,
                          int line);
void FreeWithLabel(void* p, MemLabel label) noexcept;
// Never null: a request that cannot be served makes the out-of-memory report and ends the process.
// For callers with no way to handle a failure, such as standard containers.
void* AllocateWithLabelOrExit(size_t size, int alignment, MemLabel label, const char* file, int line);

// Zero-filled system-heap block for allocator bookkeeping; null (and an error) when count * size overflows.
void* CallocChecked(size_t count, size_t size);

// Sets up the allocators and gives the calling (main) thread its 1 MiB temp stack.
void InitializeMemory();
// Process shut-down of the memory manager: routes every label back to the fallback heap.
void CleanupMemory();

#define TESSALY_MALLOC(label, size) AllocateWithLabel((size), 16, (label), 0, __FILE__, __LINE__)
#define TESSALY_MALLOC_ALIGNED(label, size, align) AllocateWithLabel((size), (align), (label), 0, __FILE__, __LINE__)
#define TESSALY_REALLOC(label, p, size) ReallocateWithLabel((p), (size), 16, (label), 0, __FILE__, __LINE__)
#define TESSALY_FREE(label, p) FreeWithLabel((p), (label))
