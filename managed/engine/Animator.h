#pragma once
#include <cstdint>
#include <limits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Behaviour.h"

namespace TessalyEngine
{
struct AnimatorStateInfo;
class RuntimeAnimatorController;

// TessalyEngine.Animator: names of states, parameters and tags travel as their hashes.
class Animator : public Behaviour
{
    PRAVIX_OBJECT(Animator, Behaviour)
public:
    Animator() = default;

    // The CRC-32 of the name's UTF-8 bytes; null and "" give 0.
    static int32_t StringToHash(pravix::String* name);
    void SetTrigger(pravix::String* name);
    void ResetTrigger(pravix::String* name);
    // All zeros without a controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer);
    // A layer of -1 finds the state's layer; a normalized time of negative infinity keeps the state's.
    void Play(pravix::String* stateName, int32_t layer = -1, float normalizedTime = kNoNormalizedTime);
    // TessalyEngine.Animator.Update: evaluates the animator once, at once, by the delta; nothing while its
    // game object is inactive. Named apart from the scripts' Update message.
    void ManualUpdate(float deltaTime);
    // Null when the animator has none.
    RuntimeAnimatorController* GetRuntimeAnimatorController();

    static constexpr float kNoNormalizedTime = -std::numeric_limits<float>::infinity();
};

// TessalyEngine.AnimatorStateInfo: what the animator reports of a layer's state.
struct AnimatorStateInfo
{
    PRAVIX_VALUE_TYPE(AnimatorStateInfo)

    PRAVIX_FIELD(shortHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(pathHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(fullHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(normalizedTime, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(clipLength, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(playSpeed, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(speedFactor, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(tagHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(loopFlag, pravix::kFieldPrivate, int32_t) = 0;

    int32_t GetShortHash() const { return shortHash; }
    int32_t GetPathHash() const { return pathHash; }
    int32_t GetFullHash() const { return fullHash; }
    float GetNormalizedTime() const { return normalizedTime; }
    float GetClipLength() const { return clipLength; }
    float GetPlaySpeed() const { return playSpeed; }
    float GetSpeedFactor() const { return speedFactor; }
    int32_t GetTagHash() const { return tagHash; }
    bool GetLoopFlag() const { return loopFlag != 0; }
    // The full path's hash, then the state's own name's, then the path inside the layer.
    bool MatchesName(pravix::String* name) const;
    bool MatchesTag(pravix::String* tag) const;
};

// TessalyEngine.AnimatorTransitionInfo.
struct AnimatorTransitionInfo
{
    PRAVIX_VALUE_TYPE(AnimatorTransitionInfo)

    static constexpr int32_t kEntryBit = 2;
    static constexpr int32_t kExitBit = 4;

    PRAVIX_FIELD(fullHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(userNameHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(nameHash, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(normalizedTime, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(fromAnyState, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(transitionKind, pravix::kFieldPrivate, int32_t) = 0;

    int32_t GetFullHash() const { return fullHash; }
    int32_t GetNameHash() const { return nameHash; }
    int32_t GetUserNameHash() const { return userNameHash; }
    float GetNormalizedTime() const { return normalizedTime; }
    bool GetFromAnyState() const { return fromAnyState; }
    bool MatchesName(pravix::String* name) const;
    bool MatchesUserName(pravix::String* name) const;
    bool IsEntry() const { return (transitionKind & kEntryBit) != 0; }
    bool IsExit() const { return (transitionKind & kExitBit) != 0; }
};

// TessalyEngine.AnimatorControllerParameter: looked up by the animation layer's type table; scripts reach
// a controller's parameters through the animator's calls by name, so it carries nothing.
class AnimatorControllerParameter : public pravix::Object
{
    PRAVIX_OBJECT(AnimatorControllerParameter, pravix::Object)
public:
    AnimatorControllerParameter() = default;
};

// TessalyEngine.AnimatorClipInfo: the clip an animator event came from, and its weight.
struct AnimatorClipInfo
{
    PRAVIX_VALUE_TYPE(AnimatorClipInfo)

    PRAVIX_FIELD(clipInstanceID, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(weight, pravix::kFieldPrivate, float) = 0;
};
} // namespace TessalyEngine
