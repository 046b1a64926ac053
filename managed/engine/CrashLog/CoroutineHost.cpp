#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/Exceptions.h"

CRASHLOG_CLASS(ICoroutineRunner, void) {}
CRASHLOG_CLASS(CoroutineHost, pravix::Object)
{
    c.Implements<TessalyEngine::CrashLog::ICoroutineRunner>();
}
CRASHLOG_CLASS(CoroutineHandle, pravix::Object)
{
    c.Implements<pravix::IEnumerator>();
}
CRASHLOG_CLASS(CoroutineHostBehaviour, TessalyEngine::PravixBehaviour) {}
CRASHLOG_CLASS(BehaviourCoroutineHost, TessalyEngine::CrashLog::CoroutineHost) {}

namespace TessalyEngine::CrashLog
{
CoroutineHandle* CoroutineHost::StartCoroutine(pravix::IEnumerator* routine)
{
    CoroutineHandle* handle = pravix::NewObject<CoroutineHandle>(this, routine);
    handle->Start();
    return handle;
}

CoroutineHandle::CoroutineHandle(CoroutineHost* host, pravix::IEnumerator* routine)
    : m_Host(host), m_RoutineObject(dynamic_cast<pravix::Object*>(routine)), m_Routine(routine)
{
}

void CoroutineHandle::Start()
{
    if (m_Running)
        return;
    m_Running = true;
    m_Host->OnStarted(this);
}

bool CoroutineHandle::MoveNext()
{
    return m_Running && m_Routine->MoveNext();
}

pravix::Object* CoroutineHandle::GetCurrent()
{
    return m_Routine->GetCurrent();
}

void CoroutineHandle::Reset()
{
    pravix::Throw(pravix::NewObject<pravix::NotSupportedException>());
}

BehaviourCoroutineHost::BehaviourCoroutineHost()
    : hostObject(pravix::NewObject<TessalyEngine::GameObject>(ObjectName()))
{
    hostObject->SetHideFlags(static_cast<TessalyEngine::HideFlags>(kHideFlags));
    TessalyEngine::Object::DontDestroyOnLoad(hostObject);
    component = hostObject->AddComponent<CoroutineHostBehaviour>();
}

CoroutineHandle* BehaviourCoroutineHost::StartCoroutine(pravix::IEnumerator* routine)
{
    CoroutineHandle* handle = CoroutineHost::StartCoroutine(routine);
    if (TessalyEngine::Object::IsAlive(component))
        component->StartCoroutine(handle);
    return handle;
}
} // namespace TessalyEngine::CrashLog
