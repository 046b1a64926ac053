#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/NativeRecordReference.h"

namespace TessalyEngine
{
// TessalyEngine.WrapMode, passed through to the state unchanged.
enum WrapMode : int32_t
{
    kWrapModeDefault = 0,
    kWrapModeOnce = 1,
    kWrapModeLoop = 2,
    kWrapModePingPong = 4,
    kWrapModeClampForever = 8,
};

// TessalyEngine.AnimationState: one clip's state inside a legacy animation. Made only by native code, which
// hands out the same object for as long as the state lives; once the state is gone every call raises.
class AnimationState : public NativeRecordReference
{
    PRAVIX_OBJECT(AnimationState, NativeRecordReference)
public:
    AnimationState() = default;

    void SetWrapMode(WrapMode mode);
    float GetTime();
    void SetTime(float time);
    float GetSpeed();
    void SetSpeed(float speed);
    float GetLength();
    pravix::String* GetName();
};
} // namespace TessalyEngine
