#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Files/FileEntryRecord.h"

// Wraps a block of memory as a file that a FileAccessor can open. With
// takeOwnership the bytes must be allocated under label and are freed with the file; otherwise they
// stay the caller's and must outlive the entry's use. Every object is allocated under label.
FileEntryRecord MakeMemoryFileEntry(MemLabel label, FileOpenMode mode, void* bytes, uint64_t length,
                                    bool takeOwnership);
