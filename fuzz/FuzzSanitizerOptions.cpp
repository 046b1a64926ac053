// The address sanitizer's allocator settings for every fuzz target, measured as the fastest that keep
// its findings. Options given in ASAN_OPTIONS still override them.
// - malloc_context_size=16: every allocation and free records its stack, 30 frames by default; sixteen
//   keep the allocation's site and the reader's frames above the engine's allocator (most frames
//   dropped are the fuzzer driver's), and unwinding was a tenth of a run.
// - quarantine_size_mb=16: a freed block waits in quarantine before its memory is used again, 256 MB
//   of them by default, so nearly every allocation got fresh pages and faulted them in. A use after
//   free is still caught while the block is among the last 16 MB freed, which within one input is
//   nearly always.
// - max_malloc_fill_size=0: new blocks are not filled with a marker byte first; no report depends
//   on it.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=16:quarantine_size_mb=16:max_malloc_fill_size=0";
}
