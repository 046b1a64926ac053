#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Runtime/Files/CRC32.h"

namespace kinetra
{
namespace
{
constexpr size_t kNameWidth = 128;

constexpr const char* kHumanBoneNames[] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",        "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",     "RightToes",     "LeftEye",      "RightEye",      "Jaw"};
constexpr int kGoalBones[] = {5, 6, 17, 18};
constexpr int kTranslationBones[] = {7, 8, 9, 1, 2, 11, 12};

constexpr const char* kBodyMuscleNames[] = {"Spine Front-Back",
                                            "Spine Left-Right",
                                            "Spine Twist Left-Right",
                                            "Chest Front-Back",
                                            "Chest Left-Right",
                                            "Chest Twist Left-Right",
                                            "Neck Nod Down-Up",
                                            "Neck Tilt Left-Right",
                                            "Neck Turn Left-Right",
                                            "Head Nod Down-Up",
                                            "Head Tilt Left-Right",
                                            "Head Turn Left-Right",
                                            "Left Eye Down-Up",
                                            "Left Eye In-Out",
                                            "Right Eye Down-Up",
                                            "Right Eye In-Out",
                                            "Jaw Close",
                                            "Jaw Left-Right",
                                            "Left Upper Leg Front-Back",
                                            "Left Upper Leg In-Out",
                                            "Left Upper Leg Twist In-Out",
                                            "Left Lower Leg Stretch",
                                            "Left Lower Leg Twist In-Out",
                                            "Left Foot Up-Down",
                                            "Left Foot Twist In-Out",
                                            "Left Toes Up-Down",
                                            "Right Upper Leg Front-Back",
                                            "Right Upper Leg In-Out",
                                            "Right Upper Leg Twist In-Out",
                                            "Right Lower Leg Stretch",
                                            "Right Lower Leg Twist In-Out",
                                            "Right Foot Up-Down",
                                            "Right Foot Twist In-Out",
                                            "Right Toes Up-Down",
                                            "Left Shoulder Down-Up",
                                            "Left Shoulder Front-Back",
                                            "Left Arm Down-Up",
                                            "Left Arm Front-Back",
                                            "Left Arm Twist In-Out",
                                            "Left Forearm Stretch",
                                            "Left Forearm Twist In-Out",
                                            "Left Hand Down-Up",
                                            "Left Hand In-Out",
                                            "Right Shoulder Down-Up",
                                            "Right Shoulder Front-Back",
                                            "Right Arm Down-Up",
                                            "Right Arm Front-Back",
                                            "Right Arm Twist In-Out",
                                            "Right Forearm Stretch",
                                            "Right Forearm Twist In-Out",
                                            "Right Hand Down-Up",
                                            "Right Hand In-Out"};
constexpr const char* kFingerNames[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
constexpr const char* kFingerMuscleNames[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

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
    for (int bone : kGoalBones)
    {
        AddAxes(kHumanBoneNames[bone], "T", kXYZ, 3);
        AddAxes(kHumanBoneNames[bone], "Q", kXYZW, 4);
    }
    for (const char* muscle : kBodyMuscleNames)
        Add(muscle);
    for (const char* hand : {"LeftHand", "RightHand"})
        for (const char* finger : kFingerNames)
            for (const char* muscle : kFingerMuscleNames)
            {
                std::snprintf(s_Names[s_Built], kNameWidth, "%s.%s.%s", hand, finger, muscle);
                s_Built++;
            }
    for (int bone : kTranslationBones)
        AddAxes(kHumanBoneNames[bone], "TDOF", kXYZ, 3);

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
