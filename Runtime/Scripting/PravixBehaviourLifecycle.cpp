// When and in which order a script component's built-in methods run.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/ScriptImageFilterHost.h"
#include "Runtime/IMGUI/Events/InputEvent.h"
#include "Runtime/IMGUI/ImmediateModeGUIService.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/GUIPass.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptMethodInvocation.h"

namespace pravixbehaviourlifecycledetail
{
// Reads only the managed object, so it is safe to ask after a script destroyed the component.
bool IsBound(ManagedObjectPtr instance)
{
    return ManagedObjectGetNative(instance) != nullptr;
}

// Mode of the delayed Start: due at once in the first delayed-call pass of the startup frame, the
// fixed loop or the frame.
constexpr int32_t kDelayedStartMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
constexpr float kDueAtOnce = -10.0f;
// Bit of the awake mode that says the animation system has just written the object's properties.
constexpr int32_t kDidApplyAnimationPropertiesAwake = 0x10;
// Bits of the supported-message mask and the messages that set each.
enum SupportedMessageBit : int32_t
{
    kSupportsCollisionStay = 0x1,
    kSupportsCollisionEnterExit = 0x2,
    kSupportsWillRenderObject = 0x10,
    kSupportsAnimatorMove = 0x40,
    kSupportsAnimatorIK = 0x80,
    kSupportsCollision2D = 0x100,
    kSupportsTriggerStay = 0x200,
};

struct SupportedMessage
{
    const char* name;
    SupportedMessageBit bit;
};

constexpr SupportedMessage kSupportedMessages[] = {
    {"OnCollisionStay", kSupportsCollisionStay},      {"OnCollisionEnter", kSupportsCollisionEnterExit},
    {"OnCollisionExit", kSupportsCollisionEnterExit}, {"OnWillRenderObject", kSupportsWillRenderObject},
    {"OnAnimatorMove", kSupportsAnimatorMove},        {"OnAnimatorIK", kSupportsAnimatorIK},
    {"OnCollisionEnter2D", kSupportsCollision2D},     {"OnCollisionExit2D", kSupportsCollision2D},
    {"OnCollisionStay2D", kSupportsCollision2D},      {"OnTriggerStay", kSupportsTriggerStay},
};
} // namespace pravixbehaviourlifecycledetail

bool PravixBehaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

bool PravixBehaviour::IsStateMachineScript() const
{
    return m_ScriptCache != nullptr && m_ScriptCache->IsStateMachine();
}

bool PravixBehaviour::CallMethodNoArgs(ManagedMethodHandle method)
{
    ManagedInvocation invocation(GetInstance(), method);
    invocation.contextInstanceID = GetInstanceID();
    invocation.ClampArgumentCount();
    ManagedObjectPtr exception = nullptr;
    invocation.InvokeIfArgumentsMatch(&exception);
    return exception == nullptr;
}

bool PravixBehaviour::CallMethodByName(const char* name)
{
    ManagedClassHandle klass = GetScriptClass();
    ManagedMethodHandle method =
        klass != nullptr ? FindManagedMethodWithFlags(klass, name, kManagedMethodNoParameters) : ManagedMethodHandle();
    if (!method)
        return false;
    CallMethodNoArgs(method);
    return true;
}

void PravixBehaviour::CallStartIfNeeded()
{
    using namespace pravixbehaviourlifecycledetail;
    if (m_StartCalled != 0)
        return;
    m_StartCalled = 1;
    ManagedObjectPtr instance = GetInstance();
    const ManagedMethodHandle start = Method(kStartOrCoroutineSlot);
    if (ManagedMethodHandle main = Method(kMainOrCoroutineSlot))
    {
        InvokeMethodOrStartCoroutine(*this, main, nullptr);
        if (!IsBound(instance))
            return;
    }
    if (start)
        InvokeMethodOrStartCoroutine(*this, start, nullptr);
}

void PravixBehaviour::CallAwake()
{
    using namespace pravixbehaviourlifecycledetail;
    m_AwakeCalled = 1;
    ManagedObjectPtr instance = GetInstance();
    if (ManagedMethodHandle internalAwake = Method(kInternalAwakeSlot))
    {
        CallMethodNoArgs(internalAwake);
        if (!IsBound(instance))
            return;
    }
    ManagedMethodHandle awake = Method(kAwakeSlot);
    if (awake && !CallMethodNoArgs(awake) && IsBound(instance))
        SetEnabled(false);
}

int32_t PravixBehaviour::DelayedStart(Object* behaviour, void*)
{
    auto* self = static_cast<PravixBehaviour*>(behaviour);
    if (self->m_StartCalled == 0)
        self->CallStartIfNeeded();
    return 1;
}

void PravixBehaviour::RegisterWithManagers()
{
    using namespace pravixbehaviourlifecycledetail;
    ManagedObjectPtr instance = GetInstance();
    if (instance == nullptr || IsStateMachineScript())
        return;
    SetCustomFilterBypass(false);
    if (Method(kStartOrCoroutineSlot) || Method(kMainOrCoroutineSlot))
    {
        if (DelayedCallManager* delayedCalls = DelayedCallManagerInstance())
            delayedCalls->Schedule(&PravixBehaviour::DelayedStart, GetInstanceID(), nullptr, nullptr, kDelayedStartMode,
                                   kDueAtOnce, 0.0f);
    }
    const int32_t order = m_ScriptCache != nullptr ? m_ScriptCache->GetExecutionOrder() : 0;
    if (Method(kUpdateSlot))
        BehaviourManagerInstance().AddBehaviour(m_UpdateNode, order);
    if (Method(kFixedUpdateSlot))
        FixedBehaviourManagerInstance().AddBehaviour(m_FixedUpdateNode, order);
    if (Method(kLateUpdateSlot))
        LateBehaviourManagerInstance().AddBehaviour(m_LateUpdateNode, order);
    if (Method(kOnRenderObjectSlot))
    {
        if (RenderObjectCallbackRegistry* renderObjects = GetRenderObjectCallbackRegistry())
            renderObjects->AddRenderObjectCallback(m_RenderObjectNode);
    }
    if (Method(kOnGUISlot))
    {
        if (ImmediateModeGUIService* gui = GetImmediateModeGUIService())
            gui->AddGUIBehaviour(m_GUINode);
        else
            PrintToConsole("OnGUI function detected on PravixBehaviour, but not called, because IMGUI module is "
                           "stripped.\n");
    }

    if (m_AwakeCalled == 0)
    {
        CallAwake();
        if (!IsBound(instance) || !GetEnabled())
            return;
    }
    if (ManagedMethodHandle onEnable = Method(kOnEnableSlot); onEnable && IsGameObjectActive())
    {
        CallMethodNoArgs(onEnable);
        if (!IsBound(instance) || !GetEnabled())
            return;
    }
    AddImageFilter();
}

void PravixBehaviour::AddImageFilter()
{
    ScriptImageFilterHost* host = GetScriptImageFilterHost();
    const ManagedMethodHandle method = Method(kOnRenderImageSlot);
    if (host == nullptr || !method)
        return;
    // An attribute class the managed API lacks marks nothing.
    const EngineManagedTypeTable& types = GetEngineManagedTypeTable();
    const auto carries = [&](ManagedClassHandle attribute)
    { return attribute != nullptr && ManagedMethodHasAttribute(method, attribute); };
    host->AddImageFilter(*this, &PravixBehaviour::RenderImageFilter, carries(types.imageEffectTransformsToLDR),
                         carries(types.imageEffectOpaque));
}

void PravixBehaviour::RenderImageFilter(Behaviour* behaviour, Object* source, Object* destination)
{
    using namespace pravixbehaviourlifecycledetail;
    auto* self = static_cast<PravixBehaviour*>(behaviour);
    ManagedObjectPtr instance = self->GetInstance();
    if (instance == nullptr || self->IsStateMachineScript())
        return;
    self->CallStartIfNeeded();
    if (!IsBound(instance))
        return;
    const ManagedMethodHandle method = self->Method(kOnRenderImageSlot);
    if (!method)
        return;
    ManagedInvocation invocation(instance, method);
    invocation.contextInstanceID = self->GetInstanceID();
    invocation.AddObject(GetOrCreateManagedWrapper(source));
    invocation.AddObject(GetOrCreateManagedWrapper(destination));
    ManagedObjectPtr exception = nullptr;
    invocation.InvokeIfArgumentsMatch(&exception);
}

bool PravixBehaviour::CallOnDisableBeforeUnload()
{
    using namespace pravixbehaviourlifecycledetail;
    ManagedObjectPtr instance = GetInstance();
    if (GetLoadedScript() == nullptr || instance == nullptr || m_ScriptCache == nullptr)
        return true;
    const bool stateMachine = m_ScriptCache->IsStateMachine();
    const bool disables = stateMachine ? (m_ScriptCache->IsSharedBetweenAnimators() || !IsPersistent())
                                       : m_ScriptCache->GetScriptType() == kScriptTypeScriptableObject;
    if (!disables)
        return true;
    if (ManagedMethodHandle onDisable = Method(kOnDisableSlot))
        CallMethodNoArgs(onDisable);
    if (!IsBound(instance))
        return false;
    if (ManagedMethodHandle onDisableInternal = Method(kOnDisableInternalSlot))
        CallMethodNoArgs(onDisableInternal);
    return IsBound(instance);
}

void PravixBehaviour::UnlinkListNodes()
{
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_RenderObjectNode.Unlink();
    m_GUINode.Unlink();
}

void PravixBehaviour::UnregisterFromManagers()
{
    using namespace pravixbehaviourlifecycledetail;
    UnlinkListNodes();
    SetCustomFilterBypass(true);
    ManagedObjectPtr instance = GetInstance();
    if (instance != nullptr && Method(kOnRenderImageSlot))
    {
        if (ScriptImageFilterHost* host = GetScriptImageFilterHost())
            host->RemoveImageFilter(*this, &PravixBehaviour::RenderImageFilter);
    }
    if (instance == nullptr || IsStateMachineScript())
        return;
    if (m_AwakeCalled != 0)
    {
        if (ManagedMethodHandle onDisable = Method(kOnDisableSlot))
            CallMethodNoArgs(onDisable);
        if (!IsBound(instance))
            return;
        if (ManagedMethodHandle onDisableInternal = Method(kOnDisableInternalSlot))
            CallMethodNoArgs(onDisableInternal);
        if (!IsBound(instance))
            return;
    }
    if (Method(kStartOrCoroutineSlot) || Method(kMainOrCoroutineSlot))
    {
        if (DelayedCallManager* delayedCalls = DelayedCallManagerInstance())
            delayedCalls->Cancel(GetInstanceID(), &PravixBehaviour::DelayedStart);
    }
}

int32_t PravixBehaviour::GetSupportedMessageMask() const
{
    using namespace pravixbehaviourlifecycledetail;
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return 0;
    const MessageRegistry& messages = GetMessageRegistry();
    int32_t mask = 0;
    for (const SupportedMessage& message : kSupportedMessages)
    {
        const int32_t id = messages.MessageIDFromName(message.name);
        if (id >= 0 && m_ScriptCache->GetMethod(static_cast<size_t>(kFixedScriptMethodSlotCount + id)))
            mask |= message.bit;
    }
    return mask;
}

void PravixBehaviour::OnDeactivate(DeactivateOperation deactivateOperation)
{
    ManagedObjectPtr instance = GetInstance();
    Behaviour::OnDeactivate(deactivateOperation);
    // OnDisable may have destroyed the component, which stopped its coroutines on the way.
    if (instance == nullptr || pravixbehaviourlifecycledetail::IsBound(instance))
        StopAllCoroutines(*this);
}

void PravixBehaviour::RenderObjectCallback(RenderObjectCallbackNode& node)
{
    static_cast<PravixBehaviour*>(node.owner)->OnRenderObject();
}

void PravixBehaviour::GUICallback(GUIBehaviourNode& node, InputEvent& event)
{
    using namespace pravixbehaviourlifecycledetail;
    auto* self = static_cast<PravixBehaviour*>(node.owner);
    ManagedObjectPtr instance = self->GetInstance();
    if (instance == nullptr || self->IsStateMachineScript())
        return;
    self->CallStartIfNeeded();
    if (!IsBound(instance))
        return;
    if (ManagedMethodHandle method = self->Method(kOnGUISlot); method && self->IsGameObjectActive())
        RunGUIPass(instance, method, self->GetInstanceID(), event.displayIndex, self->GetUseGUILayout());
}

void PravixBehaviour::CallUpdateMethod(UpdatePass pass)
{
    using namespace pravixbehaviourlifecycledetail;
    static constexpr int32_t kSlotOfPass[] = {kUpdateSlot, kFixedUpdateSlot, kLateUpdateSlot, kOnRenderObjectSlot};
    ManagedObjectPtr instance = GetInstance();
    if (instance == nullptr || IsStateMachineScript())
        return;
    CallStartIfNeeded();
    if (!IsBound(instance))
        return;
    ManagedMethodHandle method = Method(kSlotOfPass[pass]);
    if (method && IsGameObjectActive())
        CallMethodNoArgs(method);
}

void PravixBehaviour::AwakeAfterLoad(AwakeMode awakeMode)
{
    using namespace pravixbehaviourlifecycledetail;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        gameObject->UpdateSupportedMessages();
    ManagedObjectPtr instance = GetInstance();
    if (instance == nullptr)
    {
        Behaviour::AwakeAfterLoad(awakeMode);
        return;
    }
    const bool stateMachine = IsStateMachineScript();
    if ((awakeMode & kDidApplyAnimationPropertiesAwake) != 0 && IsGameObjectActive() && !stateMachine)
    {
        if (ManagedMethodHandle applied = Method(kOnDidApplyAnimationPropertiesSlot))
            CallMethodNoArgs(applied);
        if (!IsBound(instance))
            return;
    }
    if (!stateMachine && GetEnabled() && IsGameObjectActive())
    {
        Behaviour::AwakeAfterLoad(awakeMode);
        return;
    }
    const bool notAwoken = m_AwakeCalled == 0;
    const bool awakeOnly = !stateMachine && notAwoken && IsGameObjectActive();
    const bool scriptObject =
        notAwoken && m_ScriptCache != nullptr && !stateMachine && GetScriptType() == kScriptTypeScriptableObject;
    const bool stateMachineAwake =
        stateMachine && notAwoken && GetEnabled() && (m_ScriptCache->IsSharedBetweenAnimators() || !IsPersistent());
    if (awakeOnly || scriptObject || stateMachineAwake)
    {
        CallAwake();
        if (!IsBound(instance))
            return;
    }
    if (scriptObject || stateMachineAwake)
    {
        if (ManagedMethodHandle onEnable = Method(kOnEnableSlot))
            CallMethodNoArgs(onEnable);
        if (!IsBound(instance))
            return;
    }
    Behaviour::AwakeAfterLoad(awakeMode);
}

void PravixBehaviour::OnRemovedFromGameObject()
{
    using namespace pravixbehaviourlifecycledetail;
    if (m_Destroying != 0)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a PravixBehaviour");
        return;
    }
    m_Destroying = 1;
    ManagedObjectPtr instance = GetInstance();
    if (instance == nullptr || m_AwakeCalled == 0)
        return;
    // Components on game objects got OnDisable when they were deactivated.
    if (GetScriptType() == kScriptTypeScriptableObject)
    {
        if (ManagedMethodHandle onDisable = Method(kOnDisableSlot))
            CallMethodNoArgs(onDisable);
        if (!IsBound(instance))
            return;
        if (ManagedMethodHandle onDisableInternal = Method(kOnDisableInternalSlot))
            CallMethodNoArgs(onDisableInternal);
        if (!IsBound(instance))
            return;
    }
    if (ManagedMethodHandle onDestroy = Method(kOnDestroySlot))
        CallMethodNoArgs(onDestroy);
}
