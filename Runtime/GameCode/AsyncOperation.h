#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/ThreadSharedObject.h"

class Object;

// The base of the asynchronous loading operations. It can carry one completion request: a script
// coroutine that yields on the operation arms it with a resume callback for its behaviour and a
// clean-up that drops the coroutine's reference. All three operations run on the main thread.
class AsyncOperation : public ThreadSharedObject
{
public:
    using ObjectCallback = void (*)(Object* target, void* userData);
    using CleanupCallback = void (*)(void* userData);

    // Null callbacks and target disarm the request.
    void SetCoroutineCallback(ObjectCallback callback, Object* target, void* userData, CleanupCallback cleanup);
    // At completion: the object callback when the target can still be found, then the clean-up; once.
    void InvokeCoroutine();
    // When the operation is abandoned: only the clean-up; once.
    void CleanCoroutine();

    bool HasCoroutineCallback() const { return m_ObjectCallback != nullptr; }

protected:
    ~AsyncOperation() override = default;

private:
    ObjectCallback m_ObjectCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_UserData = nullptr;
    int32_t m_TargetInstanceID = 0;
};
