#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/ThreadSharedObject.h"

class Object;

// The base of the asynchronous loading operations, reference counted across the threads that hold
// one (its creator, the loading queue, a script's wrapper, a waiting coroutine). It can carry one
// completion request: a script coroutine that yields on the operation arms it with a resume callback
// for its behaviour and a clean-up that drops the coroutine's reference. The completion calls run on
// the main thread.
class AsyncOperation : public ThreadSharedObject
{
public:
    using ObjectCallback = void (*)(Object* target, void* userData);
    using CleanupCallback = void (*)(void* userData);
    // Operations are placed in memory of this label, which Release frees.
    static constexpr MemLabel kOperationLabel = kMemThread;

    virtual bool IsDone() const = 0;
    virtual float GetProgress() const = 0;
    virtual int GetPriority() const { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}
    // Drops one reference; the last one destroys the operation.
    void Release() { DropReference(kOperationLabel); }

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
