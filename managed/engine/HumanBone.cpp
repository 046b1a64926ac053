#include "managed/engine/HumanBone.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(HumanBoneLimit)
{
    c.Field("m_Min", &TessalyEngine::HumanBoneLimit::min, pravix::kFieldPrivate);
    c.Field("m_Max", &TessalyEngine::HumanBoneLimit::max, pravix::kFieldPrivate);
}
ENGINE_VALUE_TYPE(HumanBone)
{
    using TessalyEngine::HumanBone;
}
ENGINE_VALUE_TYPE(SkeletonBone) {}
