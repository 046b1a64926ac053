#pragma once
#include <cstdint>

#include "Runtime/Shaders/EngineShaderKeywords.h"

// The process's shader keyword names and their indices, 0 to 255 in order of first registration; the
// first 28 are the engine's own and fixed. Shared by every thread under a ReadWriteSpinLock: look-ups
// hold it shared, only a new name takes it exclusively (copied beforehand, so nothing allocates under it).
class ShaderKeywordRegistry
{
public:
    static constexpr int32_t kMaxKeywords = 256;
    // What a name gets once the registry is full: no keyword, so that it sets no other keyword's bit.
    static constexpr int32_t kNoKeyword = -1;

    // By the shader module's start-up and shut-down, on the main thread.
    static void Create();
    static void Destroy();

    // The name's index, registering it when new. A new name beyond the 256th is logged once per message
    // text and gets kNoKeyword.
    static int32_t GetOrRegister(const char* name);
    // "" for an index no name has. The text lives until Destroy.
    static const char* GetName(int32_t index);
};
