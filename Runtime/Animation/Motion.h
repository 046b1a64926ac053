#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Math/Xform.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// The base of every asset an animator state can play: what a state asks of its motion. Clips are its
// only kind so far. Animators that play a motion link themselves into its dependents, which hear of its
// changes and of its going away.
class Motion : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Motion)

public:
    static constexpr int32_t kClassID = 207;

    Motion(MemLabel label, ObjectCreationMode creationMode);
    ~Motion() override;
    void CleanupBeforeDestroy() override;

    // Links the list's owner in as a dependent of the motion.
    void AddDependent(UserList& list) { UserList::Link(m_Dependents, list); }
    UserList& GetDependents() { return m_Dependents; }

    // Seconds the motion's Kinetra constant spans.
    virtual float GetLength() const = 0;
    virtual float GetAverageAngularSpeed() const = 0;
    virtual kinetra::math::float3 GetAverageSpeed() const = 0;
    // The average speed, raised for motions that turn while they move.
    float GetApparentSpeed() const;
    virtual bool IsHumanMotion() const = 0;
    virtual bool IsLooping() const = 0;
    virtual bool IsLegacy() const = 0;
    // Instance ids of the clips the motion plays.
    virtual dynamic_array<int32_t> GetAnimationClips() const = 0;

private:
    UserList m_Dependents{this};
};
