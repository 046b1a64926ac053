#include "Runtime/Animation/Kinetra/tests/support/HumanoidBuilder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"

namespace kinetratests
{
using namespace kinetra::human;
using kinetra::math::float4;
using kinetra::math::xform;
using kinetra::skeleton::JointAxes;
using kinetra::skeleton::Skeleton;
using kinetra::skeleton::SkeletonNode;
using kinetra::skeleton::SkeletonPose;

namespace
{
struct NodeSpec
{
    std::string name;
    std::string parent;
    float4 offset;
    int32_t bone; // -1 for the root and the phalanges
    int32_t axesType;
};

size_t Align(size_t offset, size_t alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}

float Length(const float4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

constexpr int32_t kSwing = kinetra::skeleton::kJointAxesSwingAfterTwist;
constexpr int32_t kEuler = kinetra::skeleton::kJointAxesEuler;

// The nodes in T-pose, each after its parent: the body, then the index fingers' phalanges.
std::vector<NodeSpec> HumanoidNodes(const HumanoidOptions& options)
{
    const std::string chest = options.chest ? "Chest" : "Spine";
    const std::string neckParent = chest;
    const std::string headParent = options.neck ? "Neck" : chest;
    std::vector<NodeSpec> specs = {
        {"Root", "", {0, 0, 0, 0}, -1, kSwing},
        {"Hips", "Root", {0, 1, 0, 0}, kHips, kSwing},
        {"LeftUpperLeg", "Hips", {-0.1f, 0, 0, 0}, kLeftUpperLeg, kSwing},
        {"RightUpperLeg", "Hips", {0.1f, 0, 0, 0}, kRightUpperLeg, kSwing},
        {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0, 0}, kLeftLowerLeg, kSwing},
        {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0, 0}, kRightLowerLeg, kSwing},
        {"LeftFoot", "LeftLowerLeg", {0, -0.45f, 0, 0}, kLeftFoot, kSwing},
        {"RightFoot", "RightLowerLeg", {0, -0.45f, 0, 0}, kRightFoot, kSwing},
        {"LeftToes", "LeftFoot", {0, -0.05f, 0.12f, 0}, kLeftToes, kSwing},
        {"RightToes", "RightFoot", {0, -0.05f, 0.12f, 0}, kRightToes, kSwing},
        {"Spine", "Hips", {0, 0.1f, 0, 0}, kSpine, kSwing},
    };
    if (options.chest)
        specs.push_back({"Chest", "Spine", {0, 0.15f, 0, 0}, kChest, kSwing});
    const float chestRise = options.chest ? 0 : 0.15f;
    if (options.neck)
        specs.push_back({"Neck", neckParent, {0, 0.25f + chestRise, 0, 0}, kNeck, kSwing});
    specs.push_back({"Head", headParent, {0, options.neck ? 0.1f : 0.35f + chestRise, 0, 0}, kHead, kSwing});
    specs.push_back({"LeftEye", "Head", {-0.03f, 0.05f, 0.08f, 0}, kLeftEye, kEuler});
    specs.push_back({"RightEye", "Head", {0.03f, 0.05f, 0.08f, 0}, kRightEye, kEuler});
    specs.push_back({"Jaw", "Head", {0, -0.03f, 0.05f, 0}, kJaw, kEuler});
    if (options.shoulders)
    {
        specs.push_back({"LeftShoulder", chest, {-0.05f, 0.2f + chestRise, 0, 0}, kLeftShoulder, kSwing});
        specs.push_back({"RightShoulder", chest, {0.05f, 0.2f + chestRise, 0, 0}, kRightShoulder, kSwing});
        specs.push_back({"LeftUpperArm", "LeftShoulder", {-0.1f, 0, 0, 0}, kLeftUpperArm, kSwing});
        specs.push_back({"RightUpperArm", "RightShoulder", {0.1f, 0, 0, 0}, kRightUpperArm, kSwing});
    }
    else
    {
        specs.push_back({"LeftUpperArm", chest, {-0.15f, 0.2f + chestRise, 0, 0}, kLeftUpperArm, kSwing});
        specs.push_back({"RightUpperArm", chest, {0.15f, 0.2f + chestRise, 0, 0}, kRightUpperArm, kSwing});
    }
    specs.push_back({"LeftLowerArm", "LeftUpperArm", {-0.3f, 0, 0, 0}, kLeftLowerArm, kSwing});
    specs.push_back({"RightLowerArm", "RightUpperArm", {0.3f, 0, 0, 0}, kRightLowerArm, kSwing});
    specs.push_back({"LeftHand", "LeftLowerArm", {-0.25f, 0, 0, 0}, kLeftHand, kSwing});
    specs.push_back({"RightHand", "RightLowerArm", {0.25f, 0, 0, 0}, kRightHand, kSwing});
    for (const char* side : {"Left", "Right"})
    {
        const float sign = side[0] == 'L' ? -1.0f : 1.0f;
        std::string parent = std::string(side) + "Hand";
        for (const char* phalanx : {"Proximal", "Intermediate", "Distal"})
        {
            const std::string name = std::string(side) + "Index" + phalanx;
            specs.push_back({name, parent, {sign * (parent.size() > 9 ? 0.03f : 0.08f), 0, 0, 0}, -1, kSwing});
            parent = name;
        }
    }
    return specs;
}

// The arrays of one humanoid, all in one block.
struct HumanoidArrays
{
    HumanConstant* human;
    Skeleton* skeleton;
    SkeletonNode* nodes;
    uint32_t* ids;
    JointAxes* axes;
    SkeletonPose* pose;
    xform* xforms;
    HandConstant* hands;
};

HumanoidArrays AllocateHumanoid(Humanoid& humanoid, uint32_t count)
{
    const size_t skeletonAt = Align(sizeof(HumanConstant), 16);
    const size_t nodesAt = Align(skeletonAt + sizeof(Skeleton), 8);
    const size_t idsAt = Align(nodesAt + sizeof(SkeletonNode) * count, 4);
    const size_t axesAt = Align(idsAt + sizeof(uint32_t) * count, 16);
    const size_t poseAt = Align(axesAt + sizeof(JointAxes) * count, 16);
    const size_t xformsAt = Align(poseAt + sizeof(SkeletonPose), 16);
    const size_t handsAt = Align(xformsAt + sizeof(xform) * count, 8);
    const size_t size = Align(handsAt + 2 * sizeof(HandConstant), 16);
    char* block = static_cast<char*>(std::aligned_alloc(16, size));
    std::memset(block, 0, size);
    humanoid.block = std::shared_ptr<void>(block, std::free);
    HumanoidArrays a;
    a.human = new (block) HumanConstant();
    a.skeleton = new (block + skeletonAt) Skeleton();
    a.nodes = reinterpret_cast<SkeletonNode*>(block + nodesAt);
    a.ids = reinterpret_cast<uint32_t*>(block + idsAt);
    a.axes = reinterpret_cast<JointAxes*>(block + axesAt);
    a.pose = new (block + poseAt) SkeletonPose();
    a.xforms = reinterpret_cast<xform*>(block + xformsAt);
    a.hands = reinterpret_cast<HandConstant*>(block + handsAt);
    return a;
}

// Each node's parent, path, id, pose and joint axes, and each bone's node.
void FillNodes(const std::vector<NodeSpec>& specs, Humanoid& humanoid, const HumanoidArrays& a)
{
    const uint32_t count = static_cast<uint32_t>(specs.size());
    HumanConstant* human = a.human;
    SkeletonNode* nodes = a.nodes;
    uint32_t* ids = a.ids;
    xform* xforms = a.xforms;
    JointAxes* axes = a.axes;
    std::fill(std::begin(human->boneNodeIndex), std::end(human->boneNodeIndex), -1);
    for (uint32_t i = 0; i < count; ++i)
    {
        const NodeSpec& spec = specs[i];
        int32_t parent = -1;
        for (uint32_t j = 0; j < i; ++j)
            if (specs[j].name == spec.parent)
                parent = static_cast<int32_t>(j);
        const std::string path = parent == -1 ? spec.name : humanoid.paths[parent] + "/" + spec.name;
        humanoid.paths.push_back(path);
        humanoid.globalPositions.push_back(
            parent == -1 ? spec.offset
                         : kinetra::math::float4{humanoid.globalPositions[parent].x + spec.offset.x,
                                                 humanoid.globalPositions[parent].y + spec.offset.y,
                                                 humanoid.globalPositions[parent].z + spec.offset.z, 0});
        nodes[i] = {parent, static_cast<int32_t>(i)};
        ids[i] = NameId(path);
        new (xforms + i) xform();
        xforms[i].t = spec.offset;
        new (axes + i) JointAxes();
        axes[i].m_Type = spec.axesType;
        axes[i].m_LimitMin = spec.axesType == kEuler ? float4{-1, -1, -1, 0} : float4{-0.8f, -0.9f, -1.1f, 0};
        axes[i].m_LimitMax = spec.axesType == kEuler ? float4{1, 1, 1, 0} : float4{1.2f, 0.7f, 1.3f, 0};
        // The head looks along its joint frame's -y and the eyes along +x: both frames turned to face +z, with
        // the pre-rotation equal so that neutral muscles keep the T-pose.
        const float h = std::sqrt(0.5f);
        if (spec.bone == kHead)
            axes[i].m_PreQ = axes[i].m_PostQ = float4{-h, 0, 0, h};
        if (spec.bone == kLeftEye || spec.bone == kRightEye)
            axes[i].m_PreQ = axes[i].m_PostQ = float4{0, -h, 0, h};
        if (spec.bone != -1)
            human->boneNodeIndex[spec.bone] = static_cast<int32_t>(i);
    }
}

void SetBoneLengths(uint32_t count, const HumanoidArrays& a)
{
    HumanConstant* human = a.human;
    SkeletonNode* nodes = a.nodes;
    xform* xforms = a.xforms;
    JointAxes* axes = a.axes;
    // Each bone's length reaches its first child; feet reach 0.1 to the sole.
    for (uint32_t i = 0; i < count; ++i)
    {
        axes[i].m_Length = 0;
        for (uint32_t j = i + 1; j < count; ++j)
            if (nodes[j].m_ParentId == static_cast<int32_t>(i))
            {
                axes[i].m_Length = Length(xforms[j].t);
                break;
            }
    }
    axes[human->boneNodeIndex[kLeftFoot]].m_Length = 0.1f;
    axes[human->boneNodeIndex[kRightFoot]].m_Length = 0.1f;
}

void MapIndexFingers(const std::vector<NodeSpec>& specs, HandConstant* hands)
{
    const uint32_t count = static_cast<uint32_t>(specs.size());
    for (int32_t side = 0; side < 2; ++side)
    {
        HandConstant& hand = hands[side];
        std::fill(std::begin(hand.m_HandBoneIndex), std::end(hand.m_HandBoneIndex), -1);
        const std::string prefix = side == 0 ? "LeftIndex" : "RightIndex";
        for (uint32_t i = 0; i < count; ++i)
            for (int32_t phalanx = 0; phalanx < kPhalanxCount; ++phalanx)
                if (specs[i].name == prefix + GetPhalanxName(phalanx))
                    hand.m_HandBoneIndex[1 * kPhalanxCount + phalanx] = static_cast<int32_t>(i);
    }
}
} // namespace

Humanoid BuildHumanoid(const HumanoidOptions& options)
{
    const std::vector<NodeSpec> specs = HumanoidNodes(options);
    const uint32_t count = static_cast<uint32_t>(specs.size());
    Humanoid humanoid;
    const HumanoidArrays a = AllocateHumanoid(humanoid, count);
    HumanConstant* human = a.human;
    Skeleton* skeleton = a.skeleton;
    SkeletonPose* pose = a.pose;
    HandConstant* hands = a.hands;
    FillNodes(specs, humanoid, a);
    SetBoneLengths(count, a);
    MapIndexFingers(specs, hands);

    skeleton->m_Count = count;
    skeleton->m_Node.Set(a.nodes);
    skeleton->m_ID.Set(a.ids);
    skeleton->m_AxesCount = count;
    skeleton->m_AxesArray.Set(a.axes);
    pose->m_Count = count;
    pose->m_X.Set(a.xforms);
    human->skeleton.Set(skeleton);
    human->defaultPose.Set(pose);
    human->leftHand.Set(hands);
    human->rightHand.Set(hands + 1);
    const float masses[kHumanBoneCount] = {0.15f,  0.1f,   0.1f,   0.05f,  0.05f,  0.015f, 0.015f, 0.1f,
                                           0.1f,   0.015f, 0.07f,  0.02f,  0.02f,  0.03f,  0.03f,  0.015f,
                                           0.015f, 0.005f, 0.005f, 0.001f, 0.001f, 0,      0,      0};
    for (int32_t bone = 0; bone < kHumanBoneCount; ++bone)
        human->segmentMass[bone] = masses[bone];
    human->bodyScale = 1;
    human->leftHandRigged = 1;
    human->rightHandRigged = 1;
    humanoid.human = human;
    return humanoid;
}
} // namespace kinetratests
