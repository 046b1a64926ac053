#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IEnumerator.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace TessalyEngine::CrashLog
{
class CoroutineHandle;

class ICoroutineRunner : public pravix::Interface
{
    PRAVIX_INTERFACE(ICoroutineRunner)
public:
    virtual CoroutineHandle* StartCoroutine(pravix::IEnumerator* routine) = 0;
};

// Takes note of the coroutines it starts; runs none of them itself.
class CoroutineHost : public pravix::Object, public ICoroutineRunner
{
    PRAVIX_OBJECT(CoroutineHost, pravix::Object)
public:
    CoroutineHost() = default;

    CoroutineHandle* StartCoroutine(pravix::IEnumerator* routine) override;
    // A handle's first Start.
    void OnStarted(CoroutineHandle*) { startedCount++; }

    int32_t startedCount = 0;
};

// Wraps one coroutine; it steps only once started.
class CoroutineHandle : public pravix::Object, public pravix::IEnumerator
{
    PRAVIX_OBJECT(CoroutineHandle, pravix::Object)
public:
    CoroutineHandle(CoroutineHost* host, pravix::IEnumerator* routine);

    void Start();
    bool MoveNext() override;
    pravix::Object* GetCurrent() override;
    // NotSupportedException.
    void Reset() override;

private:
    pravix::Ref<CoroutineHost> m_Host;
    // The wrapped coroutine, kept alive through its object.
    pravix::Ref<pravix::Object> m_RoutineObject;
    pravix::IEnumerator* m_Routine = nullptr;
    bool m_Running = false;
};

// The component that runs the client's coroutines; it has no behaviour of its own.
class CoroutineHostBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CoroutineHostBehaviour, TessalyEngine::PravixBehaviour)
public:
    CoroutineHostBehaviour() = default;
};

// Runs the coroutines on a hidden game object that survives scene loads.
class BehaviourCoroutineHost : public CoroutineHost
{
    PRAVIX_OBJECT(BehaviourCoroutineHost, CoroutineHost)
public:
    BehaviourCoroutineHost();

    static constexpr pravix::TextConstant<"TessalyEngine.CrashLog.CoroutineHost"> ObjectName{};
    static constexpr int32_t kHideFlags = 15;

    // Also starts the handle on the component while the component lives.
    CoroutineHandle* StartCoroutine(pravix::IEnumerator* routine) override;

    pravix::Ref<TessalyEngine::GameObject> hostObject;
    pravix::Ref<CoroutineHostBehaviour> component;
};
} // namespace TessalyEngine::CrashLog
