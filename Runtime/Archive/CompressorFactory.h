#pragma once
#include "Runtime/Core/Allocator/MemoryLabels.h"

class ICompressor;
class IDecompressor;

// Both factories allocate the object with alignment 16 under `label`; the owner destroys it through
// its virtual destructor and frees it under the same label. Type 0 (no compression) gives null
// without a message; an unsupported type reports an error and gives null.
ICompressor* CreateCompressor(int type, MemLabel label);
IDecompressor* CreateDecompressor(int type, MemLabel label);
