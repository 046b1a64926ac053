#pragma once

// The address sanitizer records the stack of every allocation and free, 30 frames by default; a
// target that allocates on every input spends a tenth of its run unwinding them. Sixteen frames still
// keep the allocation's site and the reader's frames above the engine's allocator; most frames
// dropped are the fuzzer driver's. Detection is unchanged, reports show shorter stacks.
// Include from one source of a target only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=16";
}
#endif
#endif
