#include "Runtime/GameCode/AsyncOperation.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"

void AsyncOperation::SetCoroutineCallback(ObjectCallback callback, Object* target, void* userData,
                                          CleanupCallback cleanup)
{
    m_TargetInstanceID = target != nullptr ? target->GetInstanceID() : 0;
    m_ObjectCallback = callback;
    m_UserData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_ObjectCallback == nullptr)
        return;
    if (Object* target = DereferencePPtr(m_TargetInstanceID))
        m_ObjectCallback(target, m_UserData);
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_UserData);
    m_ObjectCallback = nullptr;
}

void AsyncOperation::CleanCoroutine()
{
    if (m_ObjectCallback == nullptr)
        return;
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_UserData);
    m_ObjectCallback = nullptr;
}
