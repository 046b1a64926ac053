#include "managed/engine/HumanBone.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::HumanBoneLimit, "TessalyEngine.dll", "TessalyEngine", "HumanBoneLimit")
{
    c.Field("m_Min", &TessalyEngine::HumanBoneLimit::min, pravix::kFieldPrivate);
    c.Field("m_Max", &TessalyEngine::HumanBoneLimit::max, pravix::kFieldPrivate);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::HumanBone, "TessalyEngine.dll", "TessalyEngine", "HumanBone")
{
    using TessalyEngine::HumanBone;
    c.Field("m_BoneName", &HumanBone::m_BoneName, pravix::kFieldPrivate);
    c.Field("m_HumanName", &HumanBone::m_HumanName, pravix::kFieldPrivate);
    c.Field("limit", &HumanBone::limit);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::SkeletonBone, "TessalyEngine.dll", "TessalyEngine", "SkeletonBone") {}
