#include "Runtime/Camera/Culling/SharedRendererScene.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

SharedRendererScene* SharedRendererScene::Create()
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(SharedRendererScene), 16);
    return memory != nullptr ? new (memory) SharedRendererScene(kMemTempJobAlloc) : nullptr;
}
