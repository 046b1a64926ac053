#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourListNode.h"
#include "Runtime/GameCode/RenderObjectCallbacks.h"
#include "Runtime/IMGUI/Events/GUIBehaviourNode.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class AudioCustomFilter;
class GameObject;
class PravixScript;
namespace FMOD
{
class DSP;
}
class PravixScriptCache;

// The native side of every script component and ScriptableObject: names its script asset, shares the
// script class's cache and owns exactly one managed instance, bound through the object's managed slot.
// Binding runs on the main thread and, while scenes load, on the loading thread.
class PravixBehaviour : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(PravixBehaviour)

public:
    static constexpr int32_t kClassID = 114;

    PravixBehaviour(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}
    ~PravixBehaviour() override;

    static const char* GetTypeString() { return "PravixBehaviour"; }

    void CleanupBeforeDestroy() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptInstance() const override { return true; }
    // The component is about to be destroyed: OnDestroy after Awake (and OnDisable first for a
    // ScriptableObject); marks the removal as begun, so a second destruction is refused.
    void OnRemovedFromGameObject() override;

    // The life cycle. Every script call may destroy this component; what follows a call first checks
    // that the managed instance is still bound. Main thread.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;
    void Update() override { CallUpdateMethod(kUpdatePass); }
    void FixedUpdate() override { CallUpdateMethod(kFixedUpdatePass); }
    void LateUpdate() override { CallUpdateMethod(kLateUpdatePass); }
    // After each camera render, for scripts that implement it; a pending Start runs first.
    void OnRenderObject() { CallUpdateMethod(kRenderObjectPass); }
    void CallAwake();
    void CallStartIfNeeded();
    // Before the unused-asset collection destroys this script object: OnDisable, then
    // OnDisableINTERNAL, for the scripts that get them. True while the instance is still bound.
    bool CallOnDisableBeforeUnload();
    // The delayed-call callback that runs Start at the first delayed-call pass after registration.
    static int32_t DelayedStart(Object* behaviour, void* userData);
    // True when no exception was raised.
    bool CallMethodNoArgs(ManagedMethodHandle method);
    // A parameterless method of that name on the script class or an ancestor; false when none.
    bool CallMethodByName(const char* name);
    bool IsAwakeCalled() const { return m_AwakeCalled != 0; }
    bool IsStartCalled() const { return m_StartCalled != 0; }
    // Deactivation stops the behaviour's coroutines; disabling it alone does not.
    void OnDeactivate(DeactivateOperation deactivateOperation) override;
    CoroutineList& GetCoroutines() { return m_Coroutines; }
    // The messages physics, rendering and animation send only to game objects that handle them.
    int32_t GetSupportedMessageMask() const override;

    // Assigns the script of that instance ID and rebuilds the managed side, binding the given instance
    // (or, without one, constructing a new one).
    void SetScript(int32_t scriptInstanceID, ManagedObjectPtr instance);
    // The same with the script already at hand: loading passes one it has read but not registered yet.
    void SetScript(int32_t scriptInstanceID, ManagedObjectPtr instance, PravixScript* script);
    // Assigns by class, for objects made from managed code.
    void SetScriptFromClass(ManagedClassHandle klass, ManagedObjectPtr instance);

    int32_t GetScriptInstanceID() const { return m_Script; }
    PravixScript* GetLoadedScript() const;
    EngineString GetScriptFullName() const;
    EngineString GetScriptClassName() const;
    // The cache's script type; -1 without a cache.
    int32_t GetScriptType() const;
    ManagedClassHandle GetScriptClass() const;
    PravixScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // Null unless a usable script is bound.
    const ManagedMethodHandle* GetMethods() const { return m_Methods; }
    ManagedObjectPtr GetInstance() const { return static_cast<ManagedObjectPtr>(GetManagedObject()); }
    bool IsRemovalUnderway() const { return m_Destroying != 0; }
    // Whether the immediate-mode GUI lays out this behaviour's OnGUI.
    bool GetUseGUILayout() const { return m_UseGUILayout != 0; }
    void SetUseGUILayout(bool useGUILayout) { m_UseGUILayout = useGUILayout ? 1 : 0; }

    // The audio unit of the script's "OnAudioFilterRead", made on first demand while the game object is
    // active; null without the audio module or that method.
    FMOD::DSP* GetOrCreateCustomFilterDSP();
    // The unit of a filter made before, else null.
    FMOD::DSP* GetCustomFilterDSP() const;
    AudioCustomFilter* GetCustomFilter() const { return m_CustomFilter; }

    // After the behaviour's fields: "m_Script" (PPtr<PravixScript>), "m_Name"; reading binds the script.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    enum UpdatePass
    {
        kUpdatePass,
        kFixedUpdatePass,
        kLateUpdatePass,
        kRenderObjectPass,
    };
    static void RenderObjectCallback(RenderObjectCallbackNode& node);
    // The camera's call into "OnRenderImage", Start first when it has not run.
    static void RenderImageFilter(Behaviour* behaviour, Object* source, Object* destination);
    // Joins the image filters of the camera on the game object when the script has "OnRenderImage".
    void AddImageFilter();
    // One event through OnGUI, Start first when it has not run.
    static void GUICallback(GUIBehaviourNode& node, InputEvent& event);
    void CallUpdateMethod(UpdatePass pass);
    bool IsGameObjectActive() const;
    bool IsStateMachineScript() const;
    ManagedMethodHandle Method(int32_t slot) const
    {
        return m_Methods != nullptr ? m_Methods[slot] : ManagedMethodHandle();
    }
    void UnlinkListNodes();
    // A registered component's filter runs; an unregistered one's is bypassed.
    void SetCustomFilterBypass(bool bypass) const;

    bool CanAssignScript(const PravixScript* script) const;
    void SetScriptAndReregister(ManagedClassHandle klass, ManagedObjectPtr instance, PravixScript* script);
    void RebuildManagedInstance(ManagedClassHandle klass, ManagedObjectPtr instance, PravixScript* script);
    void ReleaseManagedSide();
    void ReportMissingScript() const;
    void Warn(const char* text) const;

    int32_t m_Script = 0;
    EngineString m_Name;
    PravixScriptCache* m_ScriptCache = nullptr;
    const ManagedMethodHandle* m_Methods = nullptr;
    uint8_t m_Destroying = 0;
    uint8_t m_AwakeCalled = 0;
    uint8_t m_StartCalled = 0;
    uint8_t m_UseGUILayout = 1;
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedUpdateNode{this};
    BehaviourListNode m_LateUpdateNode{this};
    RenderObjectCallbackNode m_RenderObjectNode{this, &PravixBehaviour::RenderObjectCallback};
    GUIBehaviourNode m_GUINode{this, &PravixBehaviour::GUICallback};
    CoroutineList m_Coroutines;
    AudioCustomFilter* m_CustomFilter = nullptr;
};

// Makes the object for a ScriptableObject created from managed code: ResetToDefaults, SecondaryReset
// and, when asked, AwakeAfterLoad as for an object created from code.
void AwakeNewScriptObject(PravixBehaviour& object, bool awake);
// ScriptableObject.CreateInstance by class name (namespace not compared) and by System.Type.
ManagedObjectPtr CreateScriptableObjectFromName(const char* className);
ManagedObjectPtr CreateScriptableObjectFromType(ManagedObjectPtr systemType, bool awake);
// A ScriptableObject constructed with new: warns once and gives it its native object.
void ScriptableObjectConstructedWithNew(ManagedObjectPtr object);

// GetComponent by name: an engine component class by its name, else a script class by its class name
// (a listed script's) or its full name (a component's); the first matching component's managed object.
ManagedObjectPtr GetComponentByName(GameObject& gameObject, const char* name);
