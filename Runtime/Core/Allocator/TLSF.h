#pragma once
#include <cstddef>

// A two-level segregated fit pool: constant-time allocation and freeing inside one contiguous block
// of memory, with free neighbours coalesced at once. The control structure lives at the start of
// the pool memory; there is no other state. A pool is not thread-safe: its owner locks around it.
// Alignments are powers of two.
using tlsf_t = void*;

// Called for every block of a pool, in address order; used is 1 for a live block.
using tlsf_walker = void (*)(void* ptr, size_t size, int used, void* user);

// Lays out a pool in bytes of memory (8-aligned) and returns its handle, or null when fewer than
// 6576 bytes, or 4 GiB + 6552 bytes or more, are given.
tlsf_t tlsf_create(void* mem, size_t bytes);
void tlsf_destroy(tlsf_t tlsf);

void* tlsf_memalign(tlsf_t tlsf, size_t align, size_t bytes);
void tlsf_free(tlsf_t tlsf, void* ptr);
// Resizes in place when the block is aligned and it or its free successor is large enough; else
// moves the block. Null (the old block kept) when the pool has no room.
void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t align, size_t size);

size_t tlsf_block_size(const void* ptr);

// The number of inconsistencies in the free lists and their bitmaps; 0 for a sound pool.
int tlsf_check(tlsf_t tlsf);
// A null walker prints every block on the console.
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);
