#include "Runtime/Shaders/GlobalShaderState.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace globalshaderstatedetail
{
GlobalShaderState* s_Instance = nullptr;
}

GlobalShaderState* GlobalShaderStateInstance()
{
    return globalshaderstatedetail::s_Instance;
}

void GlobalShaderState::Create()
{
    using globalshaderstatedetail::s_Instance;
    if (s_Instance != nullptr)
        return;
    void* memory = TESSALY_MALLOC_ALIGNED(kMemShader, sizeof(GlobalShaderState), 16);
    s_Instance = new (memory) GlobalShaderState();
}

void GlobalShaderState::Destroy()
{
    using globalshaderstatedetail::s_Instance;
    if (s_Instance == nullptr)
        return;
    s_Instance->~GlobalShaderState();
    TESSALY_FREE(kMemShader, s_Instance);
    s_Instance = nullptr;
}

void GlobalShaderState::CopyFrom(const GlobalShaderState& source)
{
    renderLoopState = source.renderLoopState;
    keywords = source.keywords;
    properties.CopyFrom(source.properties);
    renderLoopFlag = source.renderLoopFlag;
    renderLoopInvertedFlag = source.renderLoopInvertedFlag;
    executingCommandBuffer = source.executingCommandBuffer;
}
