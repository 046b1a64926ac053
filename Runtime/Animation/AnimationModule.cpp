#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace
{
void RegisterAnimationModule()
{
    Motion::RegisterObjectClass();
    AnimationClip::RegisterObjectClass();
    RegisterRenamedField("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
    kinetra::BuildHumanCurveNameTable();
    StartDirectorManager();
}

void CleanupAnimationModule()
{
    StopDirectorManager();
}
} // namespace

TESSALY_MODULE_REGISTRATION(kAnimationModule, "tessaly_animation", &RegisterAnimationModule, &CleanupAnimationModule,
                            "tessaly_baseclasses");
