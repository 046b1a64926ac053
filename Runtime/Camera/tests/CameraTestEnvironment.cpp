// Start-up of the camera tests: the player's start-up with the object model, game-code, texture and
// camera classes in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Graphics/GraphicsModule.h"

namespace
{
class CameraTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        RegisterBaseClassesModule();
        RegisterGameCodeModule();
        RegisterGraphicsModule();
        RegisterCameraModule();
        TypeRegistry& registry = GetTypeRegistry();
        registry.InitializeAllTypes();
        GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
        InitGameManagerTypes();
        registry.CallStaticInitializers();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new CameraTestEnvironment);
} // namespace
