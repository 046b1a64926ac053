// Start-up of the binding tests: the player's registration list up to the scripting module, the scenes, the
// shaders, meshes, renderers and cameras, then the message support matrix that the script caches number their messages
// by.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Input/InputModule.h"
#include "Runtime/Scenes/ScenesModule.h"
#include "Runtime/Scripting/ScriptingModule.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/TextRendering/Font.h"
#include "Runtime/Time/TimeModule.h"
#include "Runtime/Transform/TransformModule.h"
#include "Runtime/UI/UIModule.h"

namespace
{
class MessageMatrixEnvironment : public testing::Environment
{
public:
    void SetUp() override { GetMessageRegistry().BuildSupportMatrix(); }
};

testing::Environment* const s_Classes = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&RegisterBaseClassesModule, &RegisterTransformModule, &RegisterGameCodeModule, &RegisterSerializeModule,
     &RegisterScriptingModule, &RegisterTimeModule, &RegisterInputModule, &RegisterScenesModule,
     &RegisterGraphicsModule, &RegisterSettingsModule, [] { kShadersModule.registerModule(); }, &RegisterMeshModule,
     &RegisterRendererModule, &RegisterCameraModule, &RegisterUIModule,
     [] { TextRendering::Font::RegisterObjectClass(); }, &RegisterPhysicsStandInClasses}));
testing::Environment* const s_Messages = testing::AddGlobalTestEnvironment(new MessageMatrixEnvironment);
} // namespace
