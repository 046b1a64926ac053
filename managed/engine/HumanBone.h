#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// The limits of a humanoid bone's joint, in radians about its own axes, handed to native code as they stand.
struct HumanBoneLimit
{
    PRAVIX_VALUE_TYPE(HumanBoneLimit)

    PRAVIX_FIELD_AS(min, "m_Min", pravix::kFieldPrivate, Vector3);
    PRAVIX_FIELD_AS(max, "m_Max", pravix::kFieldPrivate, Vector3);
};

// TessalyEngine.HumanBone: which bone of a model plays which humanoid bone.
struct HumanBone
{
    PRAVIX_VALUE_TYPE(HumanBone)

    PRAVIX_FIELD(m_BoneName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_HumanName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(limit, pravix::kFieldPublic, HumanBoneLimit);

    pravix::String* GetBoneName() const { return m_BoneName; }
    void SetBoneName(pravix::String* name) { m_BoneName = name; }
    pravix::String* GetHumanName() const { return m_HumanName; }
    void SetHumanName(pravix::String* name) { m_HumanName = name; }
};

// TessalyEngine.SkeletonBone: looked up by the animation layer's type table; managed code describes no
// skeleton, so it carries nothing.
struct SkeletonBone
{
    PRAVIX_VALUE_TYPE(SkeletonBone)
};
} // namespace TessalyEngine
