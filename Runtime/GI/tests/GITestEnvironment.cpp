// Start-up of the GI tests: the player's start-up with the object model, transform, game-code, graphics,
// renderer, shader and camera classes in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Transform/TransformModule.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&RegisterBaseClassesModule, &RegisterTransformModule, &RegisterGameCodeModule, &RegisterGraphicsModule,
     &RegisterRendererModule, [] { kShadersModule.registerModule(); }, &RegisterCameraModule}));
} // namespace
