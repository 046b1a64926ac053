#include "managed/engine/HumanBone.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(HumanBoneLimit) {}
ENGINE_VALUE_TYPE(HumanBone) {}
ENGINE_VALUE_TYPE(SkeletonBone) {}
