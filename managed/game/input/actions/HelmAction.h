#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmAxis.h"
#include "managed/game/input/actions/HelmBinding.h"
#include "managed/game/input/actions/HelmCaptureOptions.h"
#include "managed/game/input/actions/HelmKeyChord.h"

namespace Game
{
class HelmActionSet;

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
} // namespace Game
