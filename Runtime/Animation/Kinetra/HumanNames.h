#pragma once
#include <cstdint>

namespace kinetra
{
namespace human
{
inline constexpr int32_t kHumanBoneCount = 24;
inline constexpr int32_t kFingerCount = 5;
inline constexpr int32_t kPhalanxCount = 3;
inline constexpr int32_t kFingerValueCount = 4;

enum HumanBone : int32_t
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
};

// A finger's four values, in the order a hand pose stores them.
enum FingerValue : int32_t
{
    kProximalStretch = 0,
    kSpread = 1,
    kIntermediateStretch = 2,
    kDistalStretch = 3,
};

// The accessors don't check their index.
const char* GetHumanBoneName(int32_t bone);
const char* GetMuscleName(int32_t muscle);
const char* GetFingerName(int32_t finger);
const char* GetPhalanxName(int32_t phalanx);
const char* GetFingerMuscleName(int32_t value);
// The human bone a translation degree of freedom moves, or -1 for an index outside 0..6.
int32_t GetTranslationDoFBone(int32_t index);
} // namespace human
} // namespace kinetra
