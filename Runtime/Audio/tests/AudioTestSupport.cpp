#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Transform/TransformModule.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&RegisterBaseClassesModule, &RegisterTransformModule, &RegisterGameCodeModule, &RegisterAudioModule}));
} // namespace
