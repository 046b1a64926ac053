#include "managed/engine/AsyncOperation.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/AsyncOperationCalls.h"

ENGINE_CLASS(AsyncOperation, TessalyEngine::WaitInstructionBase) {}

namespace TessalyEngine
{
bool AsyncOperation::GetIsDone()
{
    return InternalCalls::AsyncOperationGetIsDone(this);
}

float AsyncOperation::GetProgress()
{
    return InternalCalls::AsyncOperationGetProgress(this);
}

int32_t AsyncOperation::GetPriority()
{
    return InternalCalls::AsyncOperationGetPriority(this);
}

void AsyncOperation::SetPriority(int32_t priority)
{
    InternalCalls::AsyncOperationSetPriority(this, priority);
}

bool AsyncOperation::GetAllowSceneActivation()
{
    return InternalCalls::AsyncOperationGetAllowSceneActivation(this);
}

void AsyncOperation::SetAllowSceneActivation(bool allow)
{
    InternalCalls::AsyncOperationSetAllowSceneActivation(this, allow);
}

void AsyncOperation::InternalDestroy()
{
    InternalCalls::AsyncOperationInternalDestroy(this);
}

void AsyncOperation::Finalize()
{
    try
    {
        InternalDestroy();
    }
    catch (...)
    {
        WaitInstructionBase::Finalize();
        throw;
    }
    WaitInstructionBase::Finalize();
}
} // namespace TessalyEngine
