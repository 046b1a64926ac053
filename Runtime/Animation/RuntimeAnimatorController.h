#pragma once
#include <cstdint>
#include <span>

#include "Runtime/BaseClasses/NamedObject.h"

class AnimationClip;
namespace kinetra
{
struct ControllerConstant;
}

// What an animator plays its state machines from. No stored asset of this kind exists: whatever
// derives from it hands out a baked controller constant and the clips its states name.
class RuntimeAnimatorController : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(RuntimeAnimatorController)

public:
    static constexpr int32_t kClassID = 93;

    RuntimeAnimatorController(MemLabel label, ObjectCreationMode creationMode);
    ~RuntimeAnimatorController() override;

    // Null while the controller has none; a new constant makes its players build again.
    virtual const kinetra::ControllerConstant* GetControllerConstant() const = 0;
    // By the constant's clip indices; entries may be null.
    virtual std::span<AnimationClip* const> GetClipTable() const = 0;
    // Whether an animation curve drives the parameter, so scripts may not set it.
    virtual bool IsParameterDrivenByCurve(uint32_t parameterId) const = 0;
    // Whether its players may run off the main thread.
    virtual bool IsThreadSafe() const = 0;
};
