#pragma once
#include <cstdint>

#include "managed/engine/Coroutine.h"

namespace TessalyEngine
{
// TessalyEngine.AsyncOperation: a script's handle on one of the engine's asynchronous load operations,
// made by native code without a constructor. It holds one reference to the operation, which the
// finalizer gives back; a coroutine can wait for it.
class AsyncOperation : public WaitInstructionBase
{
    PRAVIX_OBJECT(AsyncOperation, WaitInstructionBase)
public:
    AsyncOperation() = default;

    bool GetIsDone();
    float GetProgress();
    int32_t GetPriority();
    // A negative priority is reported and taken as 0.
    void SetPriority(int32_t priority);
    bool GetAllowSceneActivation();
    void SetAllowSceneActivation(bool allow);
    void Finalize() override;

    // The native operation; null when none.
    void* m_Ptr;

private:
    void InternalDestroy();
};
} // namespace TessalyEngine
