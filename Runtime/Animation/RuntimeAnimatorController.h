#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"

class AnimationClip;
namespace kinetra
{
struct ControllerConstant;
}

// Which state-machine behaviours each state (by full path id) or state machine (by path id) of a layer
// carries: the keys sorted by id, then by layer, each with its run of the index table, whose entries
// index the controller's behaviour list.
struct StateMachineBehaviourKey
{
    uint32_t m_ID = 0;
    int32_t m_Layer = 0;
};
struct StateMachineBehaviourRange
{
    uint32_t m_Start = 0;
    uint32_t m_Count = 0;
};
struct StateMachineBehaviourDescription
{
    std::vector<StateMachineBehaviourKey> m_Keys;
    std::vector<StateMachineBehaviourRange> m_Ranges; // one per key
    std::vector<uint32_t> m_Indices;
};

// What an animator plays its state machines from. No stored asset of this kind exists: whatever
// derives from it hands out a baked controller constant and the clips its states name, and tells its
// dependents (the animators playing it) "OnDidModifyAnimatorController" when either changes.
class RuntimeAnimatorController : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(RuntimeAnimatorController)

public:
    static constexpr int32_t kClassID = 93;

    RuntimeAnimatorController(MemLabel label, ObjectCreationMode creationMode);
    ~RuntimeAnimatorController() override;
    void CleanupBeforeDestroy() override;

    UserList& GetDependents() { return m_Dependents; }

    // Null while the controller has none; a new constant makes its players build again.
    virtual const kinetra::ControllerConstant* GetControllerConstant() const = 0;
    // By the constant's clip indices; entries may be null.
    virtual std::span<AnimationClip* const> GetClipTable() const = 0;
    // Whether an animation curve drives the parameter, so scripts may not set it.
    virtual bool IsParameterDrivenByCurve(uint32_t parameterId) const = 0;
    // Whether its players may run off the main thread.
    virtual bool IsThreadSafe() const = 0;
    // The instance ids of its state-machine behaviours, and where they sit; none by default.
    virtual std::span<const int32_t> GetBehaviourInstanceIDs() const { return {}; }
    virtual const StateMachineBehaviourDescription* GetBehaviourDescription() const { return nullptr; }

private:
    UserList m_Dependents{this};
};
