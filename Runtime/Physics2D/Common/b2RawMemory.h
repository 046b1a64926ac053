#pragma once
#include <cstddef>

// Every byte the solver owns comes from here, under the "Physics2D" label, 16-byte aligned.
void* b2AllocateRaw(size_t size);
void b2FreeRaw(void* p);
