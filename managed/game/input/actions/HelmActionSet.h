#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmAxisAction.h"
#include "managed/game/input/actions/HelmBinding.h"
#include "managed/game/input/actions/HelmCaptureOptions.h"
#include "managed/game/input/actions/HelmStickAction.h"

namespace Game
{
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
