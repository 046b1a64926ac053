#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Runtime/Animation/Kinetra/HumanNames.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Files/CRC32.h"

namespace kinetra
{
namespace
{
constexpr size_t kNameWidth = 128;

constexpr int32_t kGoalBones[] = {human::kLeftFoot, human::kRightFoot, human::kLeftHand, human::kRightHand};

struct HashEntry
{
    uint32_t index;
    uint32_t crc;
};

char s_Names[kHumanCurveCount][kNameWidth];
HashEntry s_Hashes[kHumanCurveCount];
size_t s_Built = 0;

void Add(const char* name)
{
    std::snprintf(s_Names[s_Built], kNameWidth, "%s", name);
    s_Built++;
}

void AddAxes(const char* stem, const char* kind, const char* const* axes, size_t axisCount)
{
    for (size_t axis = 0; axis < axisCount; ++axis)
    {
        std::snprintf(s_Names[s_Built], kNameWidth, "%s%s.%s", stem, kind, axes[axis]);
        s_Built++;
    }
}
} // namespace

void BuildHumanCurveNameTable()
{
    static const char* const kXYZ[] = {"x", "y", "z"};
    static const char* const kXYZW[] = {"x", "y", "z", "w"};
    s_Built = 0;
    for (const char* stem : {"Motion", "Root"})
    {
        AddAxes(stem, "T", kXYZ, 3);
        AddAxes(stem, "Q", kXYZW, 4);
    }
    for (int32_t bone : kGoalBones)
    {
        AddAxes(human::GetHumanBoneName(bone), "T", kXYZ, 3);
        AddAxes(human::GetHumanBoneName(bone), "Q", kXYZW, 4);
    }
    for (int32_t muscle = 0; muscle < static_cast<int32_t>(human::kBodyDoFCount); ++muscle)
        Add(human::GetMuscleName(muscle));
    for (const char* hand : {"LeftHand", "RightHand"})
        for (int32_t finger = 0; finger < human::kFingerCount; ++finger)
            for (int32_t value = 0; value < human::kFingerValueCount; ++value)
            {
                std::snprintf(s_Names[s_Built], kNameWidth, "%s.%s.%s", hand, human::GetFingerName(finger),
                              human::GetFingerMuscleName(value));
                s_Built++;
            }
    for (int32_t dof = 0; dof < static_cast<int32_t>(human::kTranslationDoFCount); ++dof)
        AddAxes(human::GetHumanBoneName(human::GetTranslationDoFBone(dof)), "TDOF", kXYZ, 3);

    for (size_t i = 0; i < kHumanCurveCount; ++i)
        s_Hashes[i] = {static_cast<uint32_t>(i), ~UpdateCRC32(0xFFFFFFFFu, s_Names[i], std::strlen(s_Names[i]))};
    std::stable_sort(std::begin(s_Hashes), std::end(s_Hashes),
                     [](const HashEntry& a, const HashEntry& b) { return a.crc < b.crc; });
}

const char* GetHumanCurveName(size_t index)
{
    return index < s_Built ? s_Names[index] : "";
}

int32_t GetHumanCurveIndex(uint32_t crc)
{
    if (s_Built != kHumanCurveCount)
        return -1;
    for (const HashEntry& entry : s_Hashes)
        if (entry.crc == crc)
            return static_cast<int32_t>(entry.index);
    return -1;
}
} // namespace kinetra
