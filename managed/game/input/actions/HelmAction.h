#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmAxis.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/input/actions/HelmBinding.h"
#include "managed/game/input/actions/HelmCapture.h"

namespace Game
{
class HelmActionSet;

// What the action API raises on misuse.
class HelmException : public pravix::Exception
{
    PRAVIX_OBJECT(HelmException, pravix::Exception)
public:
    HelmException() = default;
    explicit HelmException(pravix::String* message, pravix::Exception* inner = nullptr)
        : pravix::Exception(message, inner)
    {
    }
};

// A named action of a set: each tick it takes the strongest value of its bindings. Its standard bindings are
// the game's defaults; the bindings in use may differ; the usable ones are those in use the current device
// can give. Main thread.
class HelmAction : public HelmAxis
{
    PRAVIX_OBJECT(HelmAction, HelmAxis)
public:
    using BindingList = pravix::List<pravix::Ref<HelmBinding>>;

    HelmAction(pravix::String* name, HelmActionSet* set);

    // Null does nothing; an object bound to any action raises HelmException naming it; an equal binding
    // already listed is not added again.
    void AddStandardBinding(HelmBinding* binding);
    void AddStandardBinding(HelmKeyChord chord);
    void AddStandardBinding(int32_t controlType);
    void AddStandardMouseBinding(int32_t mouseControl);
    // False for null or an equal binding already in use; HelmException for an object bound anywhere.
    bool Bind(HelmBinding* binding);
    bool HasMatchingBinding(HelmBinding* binding);
    HelmBinding* MatchingBinding(HelmBinding* binding);
    void DropMatchingBinding(HelmBinding* binding);
    // The binding leaves the lists at the next tick; one of another action (or none) raises HelmException.
    void Unbind(HelmBinding* binding);
    int32_t CountBindingsOfKind(HelmBindingKind kind);
    void DropFirstBindingOfKind(HelmBindingKind kind);
    int32_t FirstUnusableIndex();
    void DropAllBindings();
    void RestoreStandardBindings();

    // Makes this the set's one capturing action and resets the shared captures.
    void BeginCapture();
    // Only on the capturing action.
    void CancelCapture();
    bool IsCapturing() const;

    // One action block of saved bindings: the name, then the bindings in use, unbound ones pruned first.
    void WriteBindings(pravix::BinaryWriter* writer);
    // The block from its binding count on, in place of the bindings in use.
    void ReadSavedBindings(pravix::BinaryReader* reader);
    // Bindings in use that no longer belong to the action leave its lists.
    void PruneBindings();

    // Reads the bindings on the device (0 while the set is inactive), commits, then runs a capture step.
    void Tick(uint64_t tick, HelmDevice* device);

    pravix::String* Name() const { return m_Name; }
    HelmActionSet* Set() const;
    BindingList* UsableBindings() const { return m_Usable; }
    BindingList* BindingsInUse() const { return m_InUse; }
    BindingList* StandardBindings() const { return m_Standard; }
    HelmDevice* Device();
    void SetDevice(HelmDevice* device);
    HelmBindingKind LastBindingKind() const { return m_LastBindingKind; }
    // Null: the set's options.
    HelmCaptureOptions* CaptureOptions() const { return m_CaptureOptions; }
    void SetCaptureOptions(HelmCaptureOptions* options) { m_CaptureOptions = options; }

private:
    void CaptureStep();
    void ApplyLimits(HelmCaptureOptions* options, HelmBinding* found);
    void RequireUnbound(HelmBinding* binding);
    void RebuildUsable();

    pravix::Ref<pravix::String> m_Name;
    pravix::Ref<pravix::Object> m_Set;
    pravix::Ref<HelmDevice> m_Device;
    pravix::Ref<BindingList> m_Standard;
    pravix::Ref<BindingList> m_InUse;
    pravix::Ref<BindingList> m_Usable;
    pravix::Ref<HelmCaptureOptions> m_CaptureOptions;
    HelmBindingKind m_LastBindingKind = HelmBindingKind::None;
};

// The two-sided value of a negative and a positive action.
class HelmAxisAction : public HelmAxis
{
    PRAVIX_OBJECT(HelmAxisAction, HelmAxis)
public:
    HelmAxisAction(HelmAction* negative, HelmAction* positive);

    void Tick(uint64_t tick, float deltaTime);

private:
    pravix::Ref<HelmAction> m_Negative;
    pravix::Ref<HelmAction> m_Positive;
};

// A stick of four actions; FlipY swaps up and down, as an inverted y axis does.
class HelmStickAction : public HelmStick
{
    PRAVIX_OBJECT(HelmStickAction, HelmStick)
public:
    HelmStickAction(HelmAction* left, HelmAction* right, HelmAction* down, HelmAction* up);

    void Tick(uint64_t tick, float deltaTime);

    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

private:
    pravix::Ref<HelmAction> m_Left;
    pravix::Ref<HelmAction> m_Right;
    pravix::Ref<HelmAction> m_Down;
    pravix::Ref<HelmAction> m_Up;
    bool m_FlipY = false;
};

// The game's named actions, ticked at the end of every input-manager update until detached. Its device is
// the input manager's current device unless one is set.
class HelmActionSet : public pravix::Object
{
    PRAVIX_OBJECT(HelmActionSet, pravix::Object)
public:
    using ActionList = pravix::List<pravix::Ref<HelmAction>>;

    HelmActionSet();

    void Detach();
    // A name already in the set raises HelmException containing it, and the set is unchanged.
    HelmAction* AddNamedAction(pravix::String* name);
    HelmAxisAction* AddAxisAction(HelmAction* negative, HelmAction* positive);
    HelmStickAction* AddStickAction(HelmAction* left, HelmAction* right, HelmAction* down, HelmAction* up);
    void RestoreStandardBindings();
    bool AnyActionHasBinding(HelmBinding* binding);
    void DropMatchingBindingEverywhere(HelmBinding* binding);

    // The bindings in use of the named actions as Base64 text of their saved record.
    pravix::String* ExportBindings();
    // Null does nothing. A text that cannot be read is one engine error line, after which every action is on
    // its standard bindings; nothing is raised.
    void ImportBindings(pravix::String* text);

    void Tick(uint64_t tick, float deltaTime);

    // Null: the input manager's current device, looked up at every tick.
    HelmDevice* Device() const { return m_Device; }
    void SetDevice(HelmDevice* device) { m_Device = device; }
    ActionList* Actions() const { return m_Actions; }
    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active) { m_IsActive = active; }
    uint64_t LastActiveTick() const { return m_LastActiveTick; }
    HelmBindingKind LastBindingKind() const { return m_LastBindingKind; }
    HelmCaptureOptions* CaptureOptions() const { return m_CaptureOptions; }
    HelmAction* CapturingAction() const { return m_CapturingAction; }
    void SetCapturingAction(HelmAction* action) { m_CapturingAction = action; }

    // The set's device or the current one.
    HelmDevice* DeviceNow() const;

private:
    pravix::Ref<HelmDevice> m_Device;
    pravix::Ref<ActionList> m_Actions;
    pravix::Ref<pravix::List<pravix::Ref<HelmAxisAction>>> m_AxisActions;
    pravix::Ref<pravix::List<pravix::Ref<HelmStickAction>>> m_StickActions;
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<HelmAction>>> m_ByName;
    pravix::Ref<HelmCallbackList<uint64_t, float>::Callback> m_Ticker;
    pravix::Ref<HelmCaptureOptions> m_CaptureOptions;
    pravix::Ref<HelmAction> m_CapturingAction;
    uint64_t m_LastActiveTick = 0;
    HelmBindingKind m_LastBindingKind = HelmBindingKind::None;
    bool m_IsActive = true;
};
} // namespace Game
