// Start-up of the canvas tests: the player's start-up with the object model, transform, game-code, device,
// graphics, mesh, shader, renderer, camera and canvas modules, and the tests' listener class.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Transform/TransformModule.h"
#include "Runtime/UI/UIModule.h"
#include "Runtime/UI/tests/UITestScene.h"

namespace
{
class UITestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartModules({&kBaseClassesModule, &kTransformModule, &kGameCodeModule, &kGfxDeviceModule, &kGraphicsModule,
                      &kMeshModule, &kShadersModule, &kRendererModule, &kCameraModule, &kUIModule});
        uitest::HierarchyListener::RegisterObjectClass();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new UITestEnvironment());
} // namespace
