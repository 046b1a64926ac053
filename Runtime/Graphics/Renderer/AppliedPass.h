#pragma once
#include <cstdint>

// The render loops hand node callbacks the applied pass as its vertex program; the channels it reads are
// the ones a node's draw binds. 0 without a program.
uint32_t AppliedPassChannels(const void* pass);
